#pragma once
#include "engine/platform/ShareSheet.h"

namespace web {

/// The browser's share sheet (navigator.share) where it has one, else the clipboard. The browser asks
/// for neither permission: the player's tap on Share, whose release the page hands the game inside
/// its own handler, is the gesture both need. The clipboard answers later (copyOutcome).
class WebShareSheet final : public eng::ShareSheet {
public:
    eng::ShareResult share(const eng::SharedText& message) override;
    eng::ShareResult copyOutcome() const override;
};

}  // namespace web
