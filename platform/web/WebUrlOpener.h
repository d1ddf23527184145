#pragma once
#include "engine/platform/UrlOpener.h"

namespace web {

/// Opens a web address in a new tab of the browser, with no handle back to the game's page
/// (noopener): the game keeps running in its own tab.
class WebUrlOpener final : public eng::UrlOpener {
public:
    void open(std::string_view url) override;
};

}  // namespace web
