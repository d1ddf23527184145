/*
 * Finds the ads package through an object's scene, giving nullptr while that scene is not playing.
 */
#include "engine/ads/Ads.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

namespace eng {

AdsPackage* adsPackageOf(const GameObject& object) {
    const Scene& scene = object.scene();
    return scene.playing() ? scene.runtime().platform().ads : nullptr;
}

}  // namespace eng
