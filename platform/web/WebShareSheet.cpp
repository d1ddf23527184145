#include "platform/web/WebShareSheet.h"

#include <emscripten.h>

namespace web {

namespace {

// A refused or cancelled share ends silently, as on a phone; only a failed copy is worth a log line.
// Returns 1 when the browser's share sheet took the message, 0 when it went to the clipboard.
EM_JS(int, qlShare, (const char* subject, const char* text), {
    var message = {title: UTF8ToString(subject), text: UTF8ToString(text)};
    var copyByHand = function() {
        var box = document.createElement("textarea");
        box.value = message.text;
        box.setAttribute("readonly", "");
        box.style.position = "fixed";
        box.style.opacity = "0";
        document.body.appendChild(box);
        box.select();
        var copied = false;
        try { copied = document.execCommand("copy"); } catch (e) {}
        box.remove();
        if (!copied) console.warn("Could not copy the message to the clipboard");
    };
    var copy = function() {
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(message.text).catch(copyByHand);
        } else {
            copyByHand();
        }
    };
    if (navigator.share && (!navigator.canShare || navigator.canShare(message))) {
        navigator.share(message).catch(function(error) {
            // The player closing the sheet is an answer; a sheet that could not open falls back.
            if (!error || error.name != "AbortError") copy();
        });
        return 1;
    }
    copy();
    return 0;
});

}  // namespace

eng::ShareResult WebShareSheet::share(const eng::SharedText& message) {
    // A browser's share sheet has no title of its own to set, and shows its own sign; the clipboard
    // shows none, so the share card says "Copied".
    return qlShare(message.subject.c_str(), message.text.c_str()) ? eng::ShareResult::Handed
                                                                  : eng::ShareResult::Copied;
}

}  // namespace web
