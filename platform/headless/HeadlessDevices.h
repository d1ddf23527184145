#pragma once
#include "platform/Devices.h"

namespace eng {
class AdViews;
}

namespace quillorn {

/// The headless runner's simulated phone: ads initialise only when told and draw no cards, shares go to
/// the simulated Android phone, opened pages are recorded, and there is no sound device.
Devices headlessDevices(const eng::AdViews& views);

}  // namespace quillorn
