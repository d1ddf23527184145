#include "platform/web/WebUrlOpener.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "engine/io/Log.h"

namespace web {

namespace {

// The same addresses as the desktop's opener takes: web pages over https, with no control bytes, of a
// sane length. Anything else (http, javascript:, data:, a file) never reaches the browser.
bool openable(std::string_view url) {
    if (url.size() > 8192 || url.rfind("https://", 0) != 0) return false;
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

EM_JS(void, qlOpenUrl, (const char* url), {
    var address = UTF8ToString(url);
    if (address.indexOf("https://") != 0) return;
    window.open(address, "_blank", "noopener");
});

}  // namespace

void WebUrlOpener::open(std::string_view url) {
    const std::string address(url);
    if (!openable(address)) {
        m_log.write("Not opening " + eng::Log::quoted(address, 80) + ": only https addresses are opened");
        return;
    }
    qlOpenUrl(address.c_str());
}

}  // namespace web
