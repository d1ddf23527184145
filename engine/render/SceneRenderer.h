#pragma once
#include "engine/render/DrawList.h"

namespace eng {

class Camera;
class Scene;

/// Turns the scene into a flat draw list in screen pixels: images (vector sprites), track lines and
/// text labels, in draw order, with the animators' scale, fade and glow applied.
void renderScene(const Scene& scene, const Camera& camera, DrawList& out);

}  // namespace eng
