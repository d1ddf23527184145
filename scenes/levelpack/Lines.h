#pragma once
#include <string_view>

namespace levelpack {

// Calls fn(line, number) for every line of text, numbered from 1, without its "\n" or "\r\n".
template <class Fn>
void forEachLine(std::string_view text, Fn&& fn) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        fn(line, ++number);
    }
}

}  // namespace levelpack
