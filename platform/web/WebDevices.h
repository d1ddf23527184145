#pragma once
#include "platform/Devices.h"

namespace eng {
class AdViews;
}

namespace web {

/// The web page's devices: ads that initialise by themselves and show their cards, the browser's way
/// to open addresses and its share sheet. The sound opens later, at the player's first touch or key
/// (the page may not start it sooner), so the bundle starts without one.
quillorn::Devices pageDevices(const eng::AdViews& views);

}  // namespace web
