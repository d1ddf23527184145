#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// Diagnostic log: one line per call. Lines go to stderr unless a test or the app installs a sink.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;
    /// Sends one line (without its '\n') to the current sink; safe from any thread.
    static void write(std::string_view line);
    /// Replaces the sink; an empty Sink restores the default. A sink may itself call write().
    static void setSink(Sink sink);
    /// Outside text made safe for one log line: in double quotes, with quotes, backslashes and
    /// control characters escaped (a line break in it cannot start a line of its own), cut after
    /// `maxChars` with "...".
    static std::string quoted(std::string_view text, std::size_t maxChars = 200);
};

}  // namespace eng
