#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace levelscene {

/// The outline that flashes round a word's row when the word is found again ("rowOutline", RowOutline).
void addRowOutline(eng::Scene& scene);

}  // namespace levelscene
