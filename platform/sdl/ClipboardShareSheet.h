#pragma once
#include "engine/platform/ShareSheet.h"

namespace sdl {

/// A desktop has no messaging apps to share to: the shared message goes to the clipboard, ready to
/// paste wherever the player likes. Needs SDL's video to be running (the window).
class ClipboardShareSheet final : public eng::ShareSheet {
public:
    eng::ShareResult share(const eng::SharedText& message) override;
};

}  // namespace sdl
