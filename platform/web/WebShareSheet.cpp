#include "platform/web/WebShareSheet.h"

#include <emscripten.h>

namespace web {

namespace {

// A refused or cancelled share ends silently, as on a phone. Called from inside the press's own
// handler (the page dispatches a release at once), as a browser wants for both the share sheet and
// the clipboard. Returns 1 when the browser's share sheet took the message, 0 when it goes to the
// clipboard: Module.quillornCopy says "copying" until the clipboard answers, then "copied" or "failed".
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
        return copied;
    };
    var copy = function() {
        Module.quillornCopy = "copying";
        var answer = function(copied) { Module.quillornCopy = copied ? "copied" : "failed"; };
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(message.text).then(function() { answer(true); },
                                                              function() { answer(copyByHand()); });
        } else {
            answer(copyByHand());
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

// 0 while the clipboard has not answered, 1 copied, 2 refused.
EM_JS(int, qlCopyOutcome, (), {
    var said = Module.quillornCopy;
    return said == "copied" ? 1 : (said == "failed" ? 2 : 0);
});

}  // namespace

eng::ShareResult WebShareSheet::share(const eng::SharedText& message) {
    // A browser's share sheet has no title of its own to set, and shows its own sign; the clipboard
    // shows none, so the share card says "Copied" once it has taken the message.
    return qlShare(message.subject.c_str(), message.text.c_str()) ? eng::ShareResult::Handed
                                                                  : eng::ShareResult::Copying;
}

eng::ShareResult WebShareSheet::copyOutcome() const {
    switch (qlCopyOutcome()) {
        case 1: return eng::ShareResult::Copied;
        case 2: return eng::ShareResult::CopyFailed;
        default: return eng::ShareResult::Copying;
    }
}

}  // namespace web
