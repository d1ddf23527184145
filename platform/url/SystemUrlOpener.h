#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Log.h"
#include "engine/platform/UrlOpener.h"

namespace quillorn {

/// Opens an address with the desktop's opener program (`xdg-open` unless told otherwise), started
/// directly with the address as its only argument: no shell ever sees the text. The game does not
/// wait for it; only https addresses without control characters are opened, others are logged
/// (escaped) and dropped; finished children are reaped without blocking at the next open and when this
/// opener goes. A failure to start is logged (to the log it was made with) and play goes on.
class SystemUrlOpener : public eng::UrlOpener {
public:
    explicit SystemUrlOpener(std::string program = "xdg-open", eng::Log log = {});
    ~SystemUrlOpener() override;
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

    void open(std::string_view url) override;
    /// Children started and not yet reaped.
    std::size_t running() const { return m_children.size(); }
    /// Reaps the children that have ended; never blocks.
    void reap();

private:
    std::string m_program;
    eng::Log m_log;
    std::vector<int> m_children;  // pids
};

}  // namespace quillorn
