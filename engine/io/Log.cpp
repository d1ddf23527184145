/*
 * Writes each log line either to the sink the Log was made with or, if that is empty, to standard
 * error, and turns outside text into a quoted, escaped form fit for such a line.
 */
#include "engine/io/Log.h"

#include <cstdio>
#include <string>

namespace eng {

namespace {

void writeToStderr(std::string_view line) {
    // One fwrite per line keeps lines from concurrent threads from interleaving mid-line.
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
    // Flushed per line, so the line has left the program's buffer even if it dies right after.
    std::fflush(stderr);
}

}  // namespace

void Log::write(std::string_view line) const {
    if (m_sink)
        m_sink(line);
    else
        writeToStderr(line);
}

std::string Log::quoted(std::string_view text, std::size_t maxChars) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    // The limit counts input bytes before escaping, so the result can be longer than maxChars.
    const bool cut = text.size() > maxChars;
    for (char c : text.substr(0, maxChars)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Two hex digits, high half first: byte 0x1b becomes \x1b.
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += cut ? "\"..." : "\"";
    return out;
}

}  // namespace eng
