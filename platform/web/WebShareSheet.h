#pragma once
#include "engine/platform/ShareSheet.h"

namespace web {

/// The browser's share sheet (navigator.share) where it has one, else the clipboard. The browser asks
/// for neither permission: the player's tap on Share, a frame earlier, is the gesture both need.
class WebShareSheet final : public eng::ShareSheet {
public:
    eng::ShareResult share(const eng::SharedText& message) override;
};

}  // namespace web
