#pragma once
#include "platform/Devices.h"

namespace eng {
class AdViews;
}

namespace sdl {

/// The window's devices: ads that initialise by themselves and show their cards, the operating
/// system's URL opener and the clipboard as the share sheet. The sound device is not among them: it
/// opens at the player's first press (see playInWindow in app/main.cpp).
quillorn::Devices desktopDevices(const eng::AdViews& views);

}  // namespace sdl
