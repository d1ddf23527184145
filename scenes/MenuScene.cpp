#include "scenes/MenuScene.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "Scripts/AccessChoices.h"
#include "Scripts/MainMenu.h"
#include "Scripts/MenuSlots.h"
#include "Scripts/settingsCanvas.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Script.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Stretch.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualList.h"
#include "scenes/MenuCards.h"
#include "scenes/SoundToggle.h"
#include "scenes/TallScreen.h"
#include "scenes/Theme.h"
#include "engine/ui/Widgets.h"

namespace {

using eng::GameObject;
using eng::Scene;
using eng::Vec2;
using eng::Vec3;
namespace color = theme::color;

constexpr float kCenterX = theme::kScreenW / 2;
constexpr float kCenterY = theme::kScreenH / 2;
// The list scrolls in a window from under the title bar to the bottom of the screen.
constexpr float kListTop = 300.0f;
constexpr float kListPadding = 40.0f;
constexpr int kColumns = 5;
constexpr Vec2 kCell{172.0f, 172.0f};
constexpr Vec2 kGap{28.0f, 30.0f};
constexpr float kTrackX = 1052.0f;
constexpr float kGripWidth = 52.0f;  // the scroll bar handle's grip, along the right edge

// Keeps the thin scroll thumb beside the list in step with the scroll bar's value.
class ScrollThumb : public eng::Script {
public:
    eng::Scrollbar* bar = nullptr;
    float top = 0.0f;
    float travel = 0.0f;
    void update(float) override {
        if (bar) gameObject().setPosition({kTrackX, top + bar->value() * travel, 0.0f});
    }
};

// Room a level button needs above and below itself for its glow at full swell (and the circle's soft
// rim), so the title bar, which lies over the list, does not cut it flat; none when it does not glow.
float glowRoom(const GameObject& button) {
    const eng::Animator* glow = button.get<eng::Animator>();
    if (!glow || !glow->enabled()) return 0.0f;
    constexpr float kRimUnits = 2.0f;
    return eng::kGlowRadiusPerSide * std::max(kCell.x, kCell.y) * eng::Animator::kGlowPeakScale - kCell.y / 2 + kRimUnits;
}

// At the menu's first frame, after MainMenu has set the bar to its fraction, the highlighted button
// is scrolled wholly into the window with room for its glow: the fraction alone can leave it under
// the title bar.
class RevealHighlight : public eng::Script {
public:
    eng::ScrollView* view = nullptr;
    eng::VirtualList* list = nullptr;
    MainMenu* menu = nullptr;
    void update(float) override {
        if (m_done || !view || !list || !menu) return;
        m_done = true;
        if (eng::GameObject* button = list->realise(menu->highlightedLevel() - 1)) view->reveal(*button, glowRoom(*button));
    }

private:
    bool m_done = false;
};

// A finger on the list drags it and flings it; one on the scroll bar's handle moves the bar.
void bindListDrag(eng::Draggable& drag, eng::ScrollView& view) {
    drag.onBegin = [&view] { view.beginDrag(); };
    drag.onDrag = [&view](eng::Vec2 step) { view.dragBy(step.y); };
    drag.onEnd = [&view] { view.endDrag(); };
    drag.onCatch = [&view] { return view.catchMotion(); };
}

eng::Animator::Clip highlightClip() {
    eng::Animator::Clip clip;
    clip.durationSec = 1.6f;  // a calm breath
    clip.loop = true;
    clip.effect = eng::Animator::Effect::Glow;
    // Six soft steps each way are as smooth to the eye as a redraw every frame, at a sixth of the
    // frames, and the menu rests after two breaths.
    clip.steps = 6;
    clip.beats = 2;
    return clip;  // empty parameter: it plays whenever the menu switches the animation on
}

// A level button as the scene gives it, before the list binds it to a level.
GameObject& levelButton(Scene& scene, GameObject& list) {
    const Vec3 at = list.position();
    GameObject& o = eng::widgets::image(scene, &list, {.name = "level", .at = at, .size = kCell, .sprite = &theme::levelButton()});
    o.add<eng::Button>();
    // The menu finds these three by position, in the order Scripts/MenuSlots.h names them: the number,
    eng::widgets::label(
        scene, &o, {.name = menuslots::kLevelNumber.name, .at = at, .fontSize = 74.0f, .color = color::ink, .size = kCell});
    // the locked mark, a badge in the corner,
    eng::widgets::image(scene, &o,
                        {.name = menuslots::kLevelLock.name,
                         .at = at + Vec3{56.0f, -56.0f, 0.0f},
                         .size = {64.0f, 64.0f},
                         .sprite = &theme::lock()});
    // and the solved mark, a star in the other corner.
    eng::widgets::image(scene, &o,
                        {.name = menuslots::kLevelSolved.name,
                         .at = at + Vec3{-46.0f, -44.0f, 0.0f},
                         .size = {50.0f, 50.0f},
                         .sprite = &theme::starBadge()});
    o.add<eng::Animator>().addClip(highlightClip());
    return o;
}

// Puts a button (new, or another level's until now) back to the scene's look as level k + 1's; the
// menu then dresses it for the player's progress.
void bindLevelButton(int k, GameObject& o) {
    o.setName("level" + std::to_string(k + 1));
    o.get<eng::Button>()->setInteractable(true);
    o.get<eng::Animator>()->setEnabled(false);
    eng::Text& number = *childAt(o, menuslots::kLevelNumber)->get<eng::Text>();
    number.text.clear();
    number.color = color::ink;
    childAt(o, menuslots::kLevelLock)->get<eng::Image>()->setEnabled(false);
    childAt(o, menuslots::kLevelSolved)->get<eng::Image>()->setEnabled(false);
}

}  // namespace

void buildMenuScene(Scene& scene, int levelCount) {
    tallscreen::addCamera(scene);
    tallscreen::addBackdrop(scene);

    // The list: a window with a scroll view, and inside it the container that carries the menu and
    // nothing but the level buttons.
    const float viewHeight = theme::kScreenH - kListTop;
    GameObject& window = eng::widgets::object(scene, nullptr, "levelList", {kCenterX, kListTop, 0.0f});
    // The surface under the buttons: a press between them drags the list too.
    GameObject& surface = eng::widgets::object(scene, &window, "listSurface", {kCenterX, kListTop + viewHeight / 2, 0.0f});
    surface.add<eng::RectSize>(theme::kScreenW - 2 * kGripWidth, viewHeight);
    surface.add<eng::Stretch>(0.5f, 1.0f);
    GameObject& levels = eng::widgets::object(scene, &window, "levels", {kCenterX, kListTop + kListPadding, 0.0f});
    // Only the rows near the window are made, whatever the number of levels.
    eng::VirtualList& list = levels.add<eng::VirtualList>();
    list.count = std::max(0, levelCount);
    list.columns = kColumns;
    list.cell = kCell;
    list.spacing = kGap;
    list.make = [&scene](GameObject& parent) -> GameObject& { return levelButton(scene, parent); };
    list.bind = bindLevelButton;
    MainMenu& menu = levels.add<MainMenu>();

    GameObject& track = eng::widgets::image(scene, nullptr,
                                            {.name = "Scrollbar",
                                             .at = {kTrackX, kListTop + viewHeight / 2, 0.0f},
                                             .size = {10.0f, viewHeight - 40.0f},
                                             .sprite = &theme::slot()});
    track.add<eng::Stretch>(0.5f, 1.0f);
    eng::Scrollbar& bar = track.add<eng::Scrollbar>();
    menu.content = &bar;

    eng::ScrollView& view = window.add<eng::ScrollView>();
    view.content = &levels;
    view.bar = &bar;
    view.viewHeight = viewHeight;
    view.contentHeight = list.contentHeight() + 2 * kListPadding;
    view.contentTop = levels.localPosition();
    if (view.scrollRange() > 0.0f) {
        const float thumbHeight = std::max(80.0f, (viewHeight - 40.0f) * viewHeight / view.contentHeight);
        GameObject& thumb = eng::widgets::image(
            scene, &track,
            {.name = "thumb", .at = track.position(), .size = {14.0f, thumbHeight}, .sprite = &theme::stripLetter()});
        ScrollThumb& follow = thumb.add<ScrollThumb>();
        follow.bar = &bar;
        follow.top = kListTop + 20.0f + thumbHeight / 2;
        follow.travel = viewHeight - 40.0f - thumbHeight;
        const float travel = follow.travel;
        track.get<eng::Stretch>()->onChange = [&follow, travel](float extra) { follow.travel = travel + extra; };
        // The handle is thin to look at but wide to take: a grip along the screen's edge. Dragged,
        // it moves the bar as far as the finger goes along the track.
        GameObject& grip = eng::widgets::object(scene, &thumb, "scrollHandle", {theme::kScreenW - kGripWidth / 2, track.position().y, 0.0f});
        grip.add<eng::RectSize>(kGripWidth, thumbHeight + 40.0f);
        eng::Draggable& handle = grip.add<eng::Draggable>();
        handle.slopUnits = 0.0f;
        handle.onDrag = [&view, &follow](eng::Vec2 step) { view.dragBy(-step.y * view.scrollRange() / follow.travel); };
    }
    // A taller screen shows more of the list: its window reaches the screen's bottom, the list
    // scrolled as far as before.
    window.add<eng::Stretch>().onChange = [&view, viewHeight](float extra) {
        const float offset = view.offset();
        view.viewHeight = viewHeight + extra;
        if (view.bar) view.bar->setValue(view.scrollRange() > 0.0f ? offset / view.scrollRange() : 0.0f);
        view.apply();
    };
    bindListDrag(window.add<eng::Draggable>(), view);
    bindListDrag(surface.add<eng::Draggable>(), view);
    RevealHighlight& reveal = window.add<RevealHighlight>();
    reveal.view = &view;
    reveal.list = &list;
    reveal.menu = &menu;
    view.apply();

    // The title bar lies over the list, so buttons scrolled past the top slide under it and cannot
    // be pressed there.
    GameObject& header = eng::widgets::image(scene, nullptr,
                                             {.name = "header",
                                              .at = {kCenterX, kListTop / 2, 0.0f},
                                              .size = {theme::kScreenW, kListTop},
                                              .sprite = &theme::headerBand()});
    header.get<eng::Image>()->raycastTarget = true;
    eng::widgets::label(scene, &header,
                        {.name = "title",
                         .at = {kCenterX, 130.0f, 0.0f},
                         .text = "Quillorn",
                         .fontSize = 120.0f,
                         .color = color::inkLight,
                         .size = {800.0f, 160.0f}});
    menu.note = &eng::widgets::label(scene, &header,
                        {.name = "subtitle",
                         .at = {kCenterX, 235.0f, 0.0f},
                         .text = "Choose a level",
                         .fontSize = 44.0f,
                         .color = color::coin,
                         .size = {800.0f, 60.0f}});
    menucards::buildSettings(scene, header);

    menucards::buildPopups(scene, menu, std::max(0, levelCount));
}

namespace menuscene {

eng::ScrollView* listView(Scene& scene) {
    GameObject* window = scene.find("levelList");
    return window ? window->get<eng::ScrollView>() : nullptr;
}

GameObject* levelButton(Scene& scene, int level) {
    eng::ScrollView* view = listView(scene);
    eng::VirtualList* list = view && view->content ? view->content->get<eng::VirtualList>() : nullptr;
    return list ? list->realise(level - 1) : nullptr;
}

GameObject* find(Scene& scene, std::string_view name) {
    if (GameObject* found = scene.find(name)) return found;
    constexpr std::string_view kPrefix = "level";
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size() || name.size() > kPrefix.size() + 9) return nullptr;
    int level = 0;
    for (char c : name.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return nullptr;
        level = level * 10 + (c - '0');
    }
    // "level01" is no button's name.
    if (name[kPrefix.size()] == '0') return nullptr;
    return levelButton(scene, level);
}

bool reveal(Scene& scene, const GameObject& levelButton) {
    eng::ScrollView* view = listView(scene);
    return view && view->reveal(levelButton, glowRoom(levelButton));
}

}  // namespace menuscene
