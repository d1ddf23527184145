#pragma once
#include <string_view>

namespace eng {
class GameObject;
class Scene;
class ScrollView;
}  // namespace eng

/// Builds the main menu (scene 0): the title bar, the scrolling level list with one button per level
/// (`level1` … `levelN`) under the container that carries MainMenu, and the consent (`GPDR`),
/// rating (`rateCanvas`) and share (`shareCanvas`) popups, hidden until the menu opens them. The list
/// makes only the buttons near its window and binds them again to other levels as it scrolls.
void buildMenuScene(eng::Scene& scene, int levelCount);

namespace menuscene {

/// The level list's scroll view (drag it with ScrollView::dragBy); nullptr outside the menu.
eng::ScrollView* listView(eng::Scene& scene);
/// The button of a level (1 … the list's length), made now if the list has not made it; it stays
/// only while the list's window is near it. nullptr outside the menu or the list.
eng::GameObject* levelButton(eng::Scene& scene, int level);
/// The first active object with that name, as Scene::find finds it; a level button ("level17")
/// that the list has not made is made now. nullptr when there is none.
eng::GameObject* find(eng::Scene& scene, std::string_view name);
/// Scrolls the list, as little as needed, so that the level button is wholly inside the list's
/// window (the title bar covers the rest). False when the object is not one of the list's buttons.
bool reveal(eng::Scene& scene, const eng::GameObject& levelButton);

}  // namespace menuscene
