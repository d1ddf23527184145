#include "engine/ui/Button.h"

#include <algorithm>

namespace eng {

void Button::addClickListener(Handler handler, const void* key) { addKeyed(m_click, std::move(handler), key); }

void Button::removeClickListener(const void* key) { removeKeyed(m_click, key); }

void Button::click() {
    // Copy first: a listener may add or remove listeners, or load another scene.
    KeyedListeners<Handler> listeners = m_click;
    for (auto& entry : listeners)
        if (entry.second) entry.second();
}

}  // namespace eng
