#include "platform/simulated/RecordingUrlOpener.h"

namespace quillorn {

void RecordingUrlOpener::open(std::string_view url) { m_urls.emplace_back(url); }

}  // namespace quillorn
