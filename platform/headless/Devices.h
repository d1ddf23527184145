#pragma once
#include <memory>

#include "engine/Platform.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"
#include "platform/headless/FakeAndroid.h"
#include "platform/headless/RecordingUrlOpener.h"
#include "platform/headless/SimulatedAds.h"

namespace eng {
class AdViews;
}

namespace quillorn {

/// The devices one frontend plays on, and the platform object that hands them to the game. Each
/// frontend makes its own with one call: sdl::desktopDevices (platform/sdl/DesktopDevices.h) for the
/// window, web::pageDevices (platform/web/WebDevices.h) for the web page, headlessDevices below for the
/// headless runner, the screenshots and the game's tests. The game keeps the whole bundle for its
/// lifetime: the platform's pointers reach the members here (or nothing, for a device the frontend
/// lacks). The sound device is not in it: the window and the page open it late (after the first frame,
/// at the first touch) and keep it themselves; headless plays silently.
struct Devices {
    eng::Platform platform;
    std::unique_ptr<SimulatedAds> ads;                 // every frontend: the ads package without a network
    std::unique_ptr<FakeAndroid> android;              // headless only: the simulated phone
    std::unique_ptr<RecordingUrlOpener> recordedUrls;  // headless only: opened pages, for the script to read
    std::unique_ptr<eng::UrlOpener> urls;              // the frontend's own way to open addresses
    std::unique_ptr<eng::ShareSheet> shares;           // the share sheet outside Android, if any

    /// Points the platform object at the devices above; each maker calls it last.
    Devices&& handOut() &&;
};

/// The headless runner's simulated phone: ads initialise only when told and draw no cards, shares go to
/// the simulated Android phone, opened pages are recorded, and there is no sound device.
Devices headlessDevices(const eng::AdViews& views);

}  // namespace quillorn
