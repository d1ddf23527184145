#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// Diagnostic log: one line per call, to standard error or to the sink it was made with. The platform
/// object holds the game's log (Platform::log) and hands it to whatever logs: scripts reach it through
/// their scene, storage and devices take it when they are made or called. A default Log writes to
/// standard error, for tools and code with no runtime.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    /// Lines go to standard error.
    Log() = default;
    /// Lines go to sink (an empty one: standard error). A sink may itself write to a Log.
    explicit Log(Sink sink) : m_sink(std::move(sink)) {}

    /// Sends one line (without its '\n'). Safe from several threads at once when the sink is; replacing
    /// the Log meanwhile is not.
    void write(std::string_view line) const;

    /// Outside text made safe for one log line: in double quotes, with quotes, backslashes and
    /// control characters escaped (a line break in it cannot start a line of its own), cut after
    /// `maxChars` with "...".
    static std::string quoted(std::string_view text, std::size_t maxChars = 200);

private:
    Sink m_sink;
};

}  // namespace eng
