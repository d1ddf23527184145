#pragma once
#include <string>

namespace eng {

/// A message the player chose to share: its subject, its text and the title of the picker.
struct SharedText {
    std::string subject;
    std::string text;
    std::string title;
};

/// What became of a shared message: on the clipboard now (the share card says so), on its way there
/// (Copying: the clipboard answers later, see ShareSheet::copyOutcome), handed to the system's share
/// sheet or another app, refused by the clipboard (CopyFailed: the card says so too), or nowhere.
enum class ShareResult : int { Copied, Handed, Failed, Copying, CopyFailed };

/// Where a device without Android's share intent sends a shared message: the browser's share sheet,
/// or the clipboard. A refused share ends silently.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual ShareResult share(const SharedText& message) = 0;
    /// After a share that answered Copying: Copying while the clipboard has not answered, then
    /// Copied or CopyFailed.
    virtual ShareResult copyOutcome() const { return ShareResult::Copied; }
};

}  // namespace eng
