#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace quillorn {

/// Keeps every address it is asked to open, in order, and opens nothing (tests, headless runner).
class RecordingUrlOpener : public eng::UrlOpener {
public:
    void open(std::string_view url) override;
    const std::vector<std::string>& urls() const { return m_urls; }

private:
    std::vector<std::string> m_urls;
};

}  // namespace quillorn
