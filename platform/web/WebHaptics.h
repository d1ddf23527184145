#pragma once
#include "engine/platform/Haptics.h"

namespace web {

/// The browser's vibration (navigator.vibrate, on phones that have a motor): a found word a short tap,
/// a wrong one two. A browser without it, or one that refuses (no touch on the page yet), buzzes nothing.
class WebHaptics final : public eng::Haptics {
public:
    void buzz(eng::Buzz kind) override;
};

}  // namespace web
