#include "platform/sdl/DesktopDevices.h"

#include "platform/sdl/ClipboardShareSheet.h"
#include "platform/simulated/SimulatedAds.h"
#include "platform/url/SystemUrlOpener.h"

namespace sdl {

quillorn::Devices desktopDevices(const eng::AdViews& views) {
    quillorn::Devices devices;
    // Only the address of `views` is passed on, so the caller keeps ownership.
    devices.ads = std::make_unique<quillorn::SimulatedAds>(quillorn::SimulatedAds::Options{.views = &views});
    devices.urls = std::make_unique<quillorn::SystemUrlOpener>("xdg-open", devices.platform.log);
    devices.shares = std::make_unique<ClipboardShareSheet>(devices.platform.log);
    return std::move(devices).handOut();
}

}  // namespace sdl
