#include "platform/web/WebDevices.h"

#include <emscripten.h>

#include "platform/simulated/SimulatedAds.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebShareSheet.h"
#include "platform/web/WebUrlOpener.h"

// The browser's own setting for less motion (the system's, on most devices).
EM_JS(int, qlPrefersReducedMotion, (), {
    return (typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches) ? 1 : 0;
});

namespace web {

quillorn::Devices pageDevices(const eng::AdViews& views) {
    quillorn::Devices devices;
    devices.ads = std::make_unique<quillorn::SimulatedAds>(quillorn::SimulatedAds::Options{.views = &views});
    devices.urls = std::make_unique<WebUrlOpener>(devices.platform.log);
    devices.shares = std::make_unique<WebShareSheet>();
    devices.haptics = std::make_unique<WebHaptics>();
    devices.platform.prefersReducedMotion = qlPrefersReducedMotion() == 1;
    return std::move(devices).handOut();
}

}  // namespace web
