#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace cardfocus {

/// The ring around the button Enter presses on a card ("focusRing", FocusRing), over every card.
void addFocusRing(eng::Scene& scene);

}  // namespace cardfocus
