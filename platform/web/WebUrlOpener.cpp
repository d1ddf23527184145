/*
 * Opens http and https addresses in a new browser tab and logs others instead.
 */
#include "platform/web/WebUrlOpener.h"

#include <emscripten.h>

#include <string>

#include "engine/io/Log.h"

namespace web {

namespace {

// Returns 1 even if the browser blocks the tab: with noopener, window.open returns null either
// way.
EM_JS(int, qlOpenUrl, (const char* url), {
    var address = UTF8ToString(url);
    var lower = address.toLowerCase();
    if (lower.indexOf("https://") != 0 && lower.indexOf("http://") != 0) return 0;
    window.open(address, "_blank", "noopener");
    return 1;
});

}  // namespace

void WebUrlOpener::open(std::string_view url) {
    const std::string address(url);
    if (!qlOpenUrl(address.c_str()))
        m_log.write("Not opening an address that is not a web page: \"" + address.substr(0, 80) + "\"");
}

}  // namespace web
