#pragma once
#include <string>

#include "engine/render/DrawList.h"

namespace eng {

class Camera;
class Scene;

/// Turns the scene into a flat draw list in screen pixels: images (vector sprites), track lines and
/// text labels, in draw order, with the animators' scale, fade and glow applied. What falls wholly
/// outside the screen, or outside the window of the scroll view it lies in, is left out; an opaque
/// backdrop over the whole screen becomes the list's clear colour.
/// `textScale` draws every label that much larger, but never larger than its rectangle holds (nor
/// smaller than laid out).
void renderScene(const Scene& scene, const Camera& camera, DrawList& out, float textScale = 1.0f);

/// About how wide a line of bold text is, in ems: the game's font at the widest letters of each kind
/// (capitals and digits, small letters, spaces), so a grown label's estimate errs on the side of room.
float textWidthEms(const std::string& text);

/// The glow behind an image is a circle on its centre whose radius is this many times its longer side.
constexpr float kGlowRadiusPerSide = 0.62f;

}  // namespace eng
