#include "platform/web/WebHaptics.h"

#include <emscripten.h>

// kind 0: found, 1: wrong.
EM_JS(void, qlVibrate, (int kind), {
    if (typeof navigator.vibrate !== "function") return;
    try {
        navigator.vibrate(kind == 0 ? 30 : [40, 60, 40]);
    } catch (e) {
    }
});

namespace web {

void WebHaptics::buzz(eng::Buzz kind) { qlVibrate(kind == eng::Buzz::Found ? 0 : 1); }

}  // namespace web
