/*
 * Builds the headless device bundle and points its platform at the members.
 */
#include "platform/headless/Devices.h"

namespace quillorn {

// The devices live on the heap, so the pointers stored here stay right when the bundle itself is
// moved.
Devices&& Devices::handOut() && {
    platform.ads = ads.get();
    platform.android = android.get();
    platform.urls = recordedUrls ? recordedUrls.get() : urls.get();
    platform.shares = shares.get();
    return std::move(*this);
}

Devices headlessDevices(const eng::AdViews& views) {
    Devices devices;
    devices.ads = std::make_unique<SimulatedAds>(SimulatedAds::Options{.autoInit = false, .cards = false, .views = &views});
    devices.android = std::make_unique<FakeAndroid>();
    devices.recordedUrls = std::make_unique<RecordingUrlOpener>();
    return std::move(devices).handOut();
}

}  // namespace quillorn
