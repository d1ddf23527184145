// Draws the web page's home-screen icons from the game's own shapes, palette and font:
//   quillorn-icons OUT_DIR   writes OUT_DIR/icon-192.png, icon-512.png (shown as they are) and
//                            icon-maskable-192.png, icon-maskable-512.png (for a phone to cut)
// The maskable ones keep everything that matters inside the safe circle (80 % of the side across), so
// a phone may cut them to a circle or a rounded square; the others draw the wheel larger.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>

#include "engine/render/DrawList.h"
#include "platform/sdl/Desktop.h"
#include "platform/png/Png.h"
#include "scenes/Theme.h"

namespace {

eng::DrawCmd shape(eng::DrawCmd::Kind kind, eng::Color color, eng::Vec2 center, float radius) {
    eng::DrawCmd cmd;
    cmd.kind = kind;
    cmd.color = color;
    cmd.center = center;
    cmd.radius = radius;
    return cmd;
}

// A wheel of three letters with a trace running through two of them, on the game's backdrop; `grow`
// scales the artwork about the middle (1: its disc just fills the maskable safe circle).
eng::DrawList icon(float side, float grow) {
    using Kind = eng::DrawCmd::Kind;
    namespace color = theme::color;
    eng::DrawList list;
    list.clear = color::backgroundDeep;
    list.screenSize = {side, side};
    const eng::Vec2 middle{0.5f * side, 0.5f * side};
    list.cmds.push_back(shape(Kind::Circle, color::background, middle, 0.40f * side * grow));
    list.cmds.push_back(shape(Kind::Circle, color::wheel, middle, 0.33f * side * grow));

    const char* letters[] = {"Q", "U", "L"};
    eng::Vec2 at[3];
    for (int i = 0; i < 3; ++i) {
        const float angle = -0.5f * std::numbers::pi_v<float> + 2.0f * std::numbers::pi_v<float> * i / 3.0f;
        at[i] = {middle.x + 0.19f * side * grow * std::cos(angle), middle.y + 0.19f * side * grow * std::sin(angle)};
    }
    eng::DrawCmd trace;
    trace.kind = Kind::Polyline;
    trace.color = color::track;
    trace.width = 0.035f * side * grow;
    trace.cornerVertices = 4;
    trace.capVertices = 4;
    trace.points = {at[0], at[1]};
    list.cmds.push_back(trace);
    for (int i = 0; i < 3; ++i) {
        const bool taken = i < 2;
        list.cmds.push_back(shape(Kind::Circle, taken ? color::letterTaken : color::letterIdle, at[i], 0.085f * side * grow));
        eng::DrawCmd letter;
        letter.kind = Kind::Text;
        letter.color = taken ? color::inkLight : color::ink;
        letter.center = at[i];
        letter.text = letters[i];
        letter.fontSize = 0.11f * side * grow;
        letter.bold = true;
        list.cmds.push_back(letter);
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: quillorn-icons OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct Kind {
        const char* prefix;
        float grow;
    };
    // Shown as it is, the disc nearly fills the square; to be cut, it stays inside the safe circle.
    for (const Kind kind : {Kind{"icon-", 1.2f}, Kind{"icon-maskable-", 1.0f}}) {
        for (int side : {192, 512}) {
            const std::filesystem::path file = dir / (kind.prefix + std::to_string(side) + ".png");
            if (!png::writePng(file, sdl::renderDrawList(icon(static_cast<float>(side), kind.grow), side, side))) return 1;
            std::cout << file.string() << "\n";
        }
    }
    return 0;
}
