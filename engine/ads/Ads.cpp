#include "engine/ads/Ads.h"

namespace eng {

namespace {
AdsPackage* g_package = nullptr;
}

AdsPackage* adsPackage() { return g_package; }
void setAdsPackage(AdsPackage* package) { g_package = package; }

}  // namespace eng
