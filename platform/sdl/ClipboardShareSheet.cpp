#include "platform/sdl/ClipboardShareSheet.h"

#include <SDL.h>

#include <string>

#include "engine/io/Log.h"

namespace sdl {

eng::ShareResult ClipboardShareSheet::share(const eng::SharedText& message) {
    if (SDL_SetClipboardText(message.text.c_str()) == 0) return eng::ShareResult::Copied;
    m_log.write(std::string("Could not copy the message to the clipboard: ") + SDL_GetError());
    return eng::ShareResult::CopyFailed;
}

}  // namespace sdl
