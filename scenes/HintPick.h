#pragma once
#include <cstddef>

class PickRow;
namespace eng {
class Scene;
}

namespace hintpick {

/// The enlarged row a board with small slots takes a hint's pick in (see PickRow), built hidden with
/// `longest` letters; nullptr when slots of `slotSize` take a finger themselves.
PickRow* addPickRow(eng::Scene& scene, float slotSize, std::size_t longest);

}  // namespace hintpick
