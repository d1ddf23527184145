#include "platform/headless/HeadlessDevices.h"

#include "platform/simulated/FakeAndroid.h"
#include "platform/simulated/RecordingUrlOpener.h"
#include "platform/simulated/SimulatedAds.h"

namespace quillorn {

Devices headlessDevices(const eng::AdViews& views) {
    Devices devices;
    devices.ads = std::make_unique<SimulatedAds>(SimulatedAds::Options{.autoInit = false, .cards = false, .views = &views});
    devices.android = std::make_unique<FakeAndroid>();
    devices.urls = std::make_unique<RecordingUrlOpener>();
    return std::move(devices).handOut();
}

}  // namespace quillorn
