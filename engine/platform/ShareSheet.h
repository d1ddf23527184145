#pragma once
#include <string>

namespace eng {

/// A message the player chose to share: its subject, its text and the title of the picker.
struct SharedText {
    std::string subject;
    std::string text;
    std::string title;
};

/// Where a device without Android's share intent sends a shared message: the browser's share sheet,
/// or the clipboard. It never reports back; a refused share ends silently.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share(const SharedText& message) = 0;
};

}  // namespace eng
