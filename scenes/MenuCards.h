#pragma once

class MainMenu;
namespace eng {
class GameObject;
class Scene;
}  // namespace eng

// The menu's cards, each a modal popup over the level list: the settings card (and its button on the
// title bar), the share, rating and consent questions and the card after the last level.
namespace menucards {

void buildSettings(eng::Scene& scene, eng::GameObject& header);
void buildPopups(eng::Scene& scene, MainMenu& menu, int levelCount);

}  // namespace menucards
