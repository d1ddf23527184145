#pragma once
#include "engine/io/Log.h"
#include "engine/platform/ShareSheet.h"

namespace sdl {

/// A desktop has no messaging apps to share to: the shared message goes to the clipboard, ready to
/// paste wherever the player likes. Needs SDL's video to be running (the window). A clipboard that
/// refuses the text is logged to the log it was made with.
class ClipboardShareSheet final : public eng::ShareSheet {
public:
    explicit ClipboardShareSheet(eng::Log log = {}) : m_log(std::move(log)) {}
    eng::ShareResult share(const eng::SharedText& message) override;

private:
    eng::Log m_log;
};

}  // namespace sdl
