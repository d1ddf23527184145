#pragma once
#include <memory>

#include "engine/Platform.h"
#include "engine/ads/Ads.h"
#include "engine/android/AndroidBridge.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"

namespace quillorn {

/// The devices one frontend plays on, and the platform object that hands them to the game. Each
/// frontend makes its own with one call: sdl::desktopDevices (platform/sdl/DesktopDevices.h) for the
/// window, web::pageDevices (platform/web/WebDevices.h) for the web page, headlessDevices
/// (platform/headless/HeadlessDevices.h) for the headless runner, the screenshots and the game's tests.
/// The game keeps the whole bundle for its lifetime: the platform's pointers reach the members here (or
/// nothing, for a device the frontend lacks). The sound device is not in it: the window and the page
/// open it late (after the first frame, at the first touch) and keep it themselves; headless plays
/// silently. Which devices are simulated ones, the runner and the tests ask platform/simulated/.
struct Devices {
    eng::Platform platform;
    std::unique_ptr<eng::AdsPackage> ads;        // every frontend today: the ads package without a network
    std::unique_ptr<eng::AndroidBridge> android;  // the phone, when there is one (headless: a simulated one)
    std::unique_ptr<eng::UrlOpener> urls;         // the frontend's own way to open addresses
    std::unique_ptr<eng::ShareSheet> shares;      // the share sheet outside Android, if any
    std::unique_ptr<eng::Haptics> haptics;        // the vibration motor, if any (the web page's)

    /// Points the platform object at the devices above; each maker calls it last.
    Devices&& handOut() &&;
};

}  // namespace quillorn
