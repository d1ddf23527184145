/*
 * Fills a device bundle with the page's ads, address opener and share sheet, then gives it up
 * through handOut().
 */
#include "platform/web/WebDevices.h"

#include "platform/web/WebShareSheet.h"
#include "platform/web/WebUrlOpener.h"

namespace web {

quillorn::Devices pageDevices(const eng::AdViews& views) {
    quillorn::Devices devices;
    // The ads receive the address of views, not a copy.
    devices.ads = std::make_unique<quillorn::SimulatedAds>(quillorn::SimulatedAds::Options{.views = &views});
    devices.urls = std::make_unique<WebUrlOpener>(devices.platform.log);
    devices.shares = std::make_unique<WebShareSheet>();
    return std::move(devices).handOut();
}

}  // namespace web
