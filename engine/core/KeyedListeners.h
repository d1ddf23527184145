#pragma once
#include <utility>
#include <vector>

namespace eng {

/// Listeners in the order they were added, each under an optional key: a listener added again under
/// the same key takes the place of the one before, and a key removes what was added under it.
template <typename Fn>
using KeyedListeners = std::vector<std::pair<const void*, Fn>>;

template <typename Fn>
void addKeyed(KeyedListeners<Fn>& listeners, Fn listener, const void* key) {
    if (key)
        for (auto& entry : listeners)
            if (entry.first == key) {
                entry.second = std::move(listener);
                return;
            }
    listeners.emplace_back(key, std::move(listener));
}

template <typename Fn>
void removeKeyed(KeyedListeners<Fn>& listeners, const void* key) {
    std::erase_if(listeners, [key](const auto& entry) { return entry.first == key; });
}

}  // namespace eng
