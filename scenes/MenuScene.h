#pragma once
#include <string_view>

namespace eng {
class GameObject;
class Scene;
class ScrollView;
}  // namespace eng

/// Builds the main menu (scene 0): the title bar, the scrolling level list with one button per level
/// (`level1` … `levelN`) under the container that carries MainMenu, and the consent (`GPDR`),
/// rating (`rateCanvas`) and share (`shareCanvas`) popups, hidden until the menu opens them.
void buildMenuScene(eng::Scene& scene, int levelCount);

namespace menuscene {

/// The level list's scroll view (drag it with ScrollView::dragBy); nullptr outside the menu.
eng::ScrollView* listView(eng::Scene& scene);
/// Scrolls the list, as little as needed, so that the level button is wholly inside the list's
/// window (the title bar covers the rest). False when the object is not one of the list's buttons.
bool reveal(eng::Scene& scene, const eng::GameObject& levelButton);

}  // namespace menuscene
