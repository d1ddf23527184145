#pragma once
#include <string_view>

namespace eng {

/// Hands a web address to the operating system (a browser or a store app); the game keeps running.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(std::string_view url) = 0;
};

}  // namespace eng
