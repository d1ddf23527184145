#include "engine/ads/Ads.h"

#include "engine/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

AdsPackage* adsPackageOf(const GameObject& object) {
    const Platform* platform = object.scene().platform();
    return platform ? platform->ads : nullptr;
}

}  // namespace eng
