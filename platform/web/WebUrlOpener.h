#pragma once
#include "engine/io/Log.h"
#include "engine/platform/UrlOpener.h"

namespace web {

/// Opens a web address in a new tab of the browser, with no handle back to the game's page
/// (noopener): the game keeps running in its own tab. Only https addresses open, as on the desktop; any
/// other is logged to the log it was made with.
class WebUrlOpener final : public eng::UrlOpener {
public:
    explicit WebUrlOpener(eng::Log log = {}) : m_log(std::move(log)) {}
    void open(std::string_view url) override;

private:
    eng::Log m_log;
};

}  // namespace web
