#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Scene;
class Text;
}  // namespace eng

namespace levelscene {

/// What a text card over the word rows shows: its panel, the heading on it and the lines under that.
struct TextCardParts {
    eng::GameObject* panel = nullptr;
    eng::Text* heading = nullptr;
    std::vector<eng::Text*> lines;  // top down
};

/// Fills a card with the shade over the screen, where a press anywhere calls close on the press itself,
/// and the panel at `at`: a heading of headingSize and lineCount plain lines, named
/// "<prefix>Panel", headingName and "<prefix>Line1" on.
TextCardParts addTextCard(eng::Scene& scene, eng::GameObject& card, eng::Vec3 at, const std::string& prefix,
                          const std::string& headingName, float headingSize, std::size_t lineCount,
                          std::function<void()> close);

}  // namespace levelscene
