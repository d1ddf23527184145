#include "scenes/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "Scripts/LettersBoard.h"
#include "Scripts/BoardVariants.h"
#include "Scripts/LevelSlots.h"
#include "Scripts/LevelText.h"
#include "Scripts/TapSpeller.h"
#include "Scripts/Shuffle.h"
#include "Scripts/backButt.h"
#include "Scripts/inCanvas.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Script.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "scenes/BonusCard.h"
#include "scenes/HintPick.h"
#include "scenes/LevelLayout.h"
#include "scenes/LevelParts.h"
#include "scenes/Lessons.h"
#include "scenes/RowOutlineView.h"
#include "scenes/TapSpelling.h"
#include "scenes/MeaningCard.h"
#include "scenes/SoundBank.h"
#include "scenes/SoundToggle.h"
#include "scenes/TallScreen.h"
#include "scenes/Theme.h"
#include "engine/ui/Widgets.h"
#include "scenes/levelpack/LevelPack.h"

namespace levelscene {

namespace {

using namespace parts;
using eng::Color;
using eng::GameObject;
using eng::Scene;
using eng::Vec2;
using eng::Vec3;
namespace color = theme::color;

namespace layout = levellayout;
using layout::kCenterX;
constexpr float kRowsTop = layout::rows::kTop;
constexpr float kRowsBottom = layout::rows::kBottom;
constexpr float kStripY = layout::strip::kY;
constexpr float kWheelY = layout::wheel::kY;
constexpr float kTopBarY = layout::topbar::kY;
constexpr float kCoinX = layout::topbar::kCoinX;
constexpr float kCoinSize = layout::topbar::kCoinSize;
constexpr float kBadgeSize = layout::rows::kBadgeSize;
constexpr float kBadgeOffset = layout::rows::kBadgeOffset;

// A wheel of n letters: button size and ring radius that keep neighbours apart.
layout::wheel::Size wheelLayout(int n) {
    return layout::wheel::kBySize[static_cast<std::size_t>(
        std::clamp(n, levelpack::kFewestLetters, levelpack::kMostLetters) - levelpack::kFewestLetters)];
}

// Spot 0 is at the top, because y grows downward and the angle starts at minus a quarter turn; the
// others follow clockwise. With four letters and a radius of 205, spot 0 is 205 above the wheel's
// centre and spot 1 is 205 to its right.
Vec3 wheelSpot(int i, int n, float radius) {
    const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / n;
    return {kCenterX + radius * static_cast<float>(std::cos(angle)),
            kWheelY + radius * static_cast<float>(std::sin(angle)), 0.0f};
}

// The children the board finds by position rather than by name are named in Scripts/LevelSlots.h; the
// builders below make them in that order under those names, and placesHold() checks it once the scene
// is built.
void expectChild(const GameObject& parent, ChildSlot slot) {
    // A missing child and a child with another name are treated alike. Both mean that a builder's
    // order no longer agrees with the slots, so building stops here instead of going on with the
    // wrong object.
    const GameObject* child = childAt(parent, slot);
    if (!child || child->name() != slot.name)
        throw std::logic_error("level scene: child " + std::to_string(slot.index) + " of " + parent.name() +
                               " must be " + slot.name);
}


constexpr float kCoinCountFont = layout::topbar::kCountFont;

// Keeps the coin count within its rectangle: a digit is a little over half the font size wide.
class CoinCountFit : public eng::Script {
public:
    // The size is worked out afresh from the fixed maximum, not from the current size, so it grows
    // back when the count gets shorter. In the rectangle of 204 units, five digits would allow 68
    // and are capped at 58, while six digits give about 56.7.
    void update(float) override {
        eng::Text* count = gameObject().get<eng::Text>();
        const eng::RectSize* rect = gameObject().get<eng::RectSize>();
        if (!count || !rect) return;
        constexpr float kDigitWidth = 0.6f;  // of the font size, with room to spare
        // An empty text counts as one character, which keeps the division below away from zero.
        const float width = kDigitWidth * static_cast<float>(std::max<std::size_t>(count->text.size(), 1));
        count->fontSize = std::min(kCoinCountFont, rect->size.x / width);
    }
};

void buildTopBar(Scene& scene, GameObject& parent, Board& board) {
    namespace bar_ = layout::topbar;
    GameObject& bar = eng::widgets::object(scene, &parent, "topBar", {kCenterX, bar_::kY, 0.0f});
    board.home = &eng::widgets::button(scene, &bar,
                                       {.name = "Home",
                                        .at = {bar_::kHomeX, bar_::kY, 0.0f},
                                        .size = {bar_::kButton, bar_::kButton},
                                        .sprite = &theme::homeIcon()});
    eng::Button& back = eng::widgets::button(scene, &bar,
                                             {.name = "Back",
                                              .at = {bar_::kBackX, bar_::kY, 0.0f},
                                              .size = {bar_::kButton, bar_::kButton},
                                              .sprite = &theme::backIcon()});
    backButt& backScript = back.gameObject().add<backButt>();
    back.addClickListener([&backScript] { backScript.Back(); });

    // The level's name sits between the more-games and sound buttons, with room on both sides for a
    // four-digit number (a digit is a little over half the font size wide).
    constexpr float kLevelX = bar_::kLevelX, kLevelW = bar_::kLevelW;
    eng::widgets::label(scene, &bar,
                        {.name = "levelCaption",
                         .at = {kLevelX, bar_::kCaptionY, 0.0f},
                         .text = "LEVEL",
                         .fontSize = 34.0f,
                         .color = color::inkLight,
                         .size = {kLevelW, 50.0f}});
    eng::Text& number = eng::widgets::label(scene, &bar,
                                            {.name = "levelNumber",
                                             .at = {kLevelX, bar_::kNumberY, 0.0f},
                                             .fontSize = 64.0f,
                                             .color = color::inkLight,
                                             .size = {kLevelW, 80.0f}});
    number.gameObject().add<LevelText>();

    addSoundToggle(scene, &bar, {bar_::kSoundX, bar_::kY, 0.0f});
    eng::widgets::image(
        scene, &bar,
        {.name = "coin", .at = {kCoinX, bar_::kY, 0.0f}, .size = {kCoinSize, kCoinSize}, .sprite = &theme::coin()});
    // The count starts right of the coin; a count too long for the bar's end takes a smaller font.
    constexpr float kCountLeft = kCoinX + kCoinSize / 2 + bar_::kCountGap, kCountRight = theme::kScreenW - bar_::kCountEndGap;
    board.objects.coinsText = &eng::widgets::label(scene, &bar,
                                       {.name = "coinsText",
                                        .at = {(kCountLeft + kCountRight) / 2, bar_::kY, 0.0f},
                                        .text = "0",
                                        .fontSize = kCoinCountFont,
                                        .color = color::coin,
                                        .size = {kCountRight - kCountLeft, 90.0f}});
    board.objects.coinsText->align = eng::Text::Align::Left;
    board.objects.coinsText->gameObject().add<CoinCountFit>();
}

// Slots offered for a hint light up at once and breathe three times in four soft steps each way,
// then hold their steady glow until a slot is picked: the board stays plainly in hint mode while the
// frame loop sleeps.
eng::Animator::Clip hintGlowClip() {
    eng::Animator::Clip glow = clip("help", 1.4f, true, eng::Animator::Effect::Glow);
    glow.steps = 4;
    glow.beats = 3;
    return glow;
}

void buildRows(Scene& scene, GameObject& parent, Board& board, const std::vector<std::string>& words, float maxTile,
               float& slotSize) {
    GameObject& rows = eng::widgets::object(scene, &parent, "newTextsImage", {kCenterX, kRowsTop, 0.0f});
    board.objects.newTextsImage = &rows;
    std::vector<std::size_t> lengths;
    for (const std::string& w : words) lengths.push_back(w.size());
    const RowLayout layout = layoutRows(lengths, maxTile);
    slotSize = layout.slot;

    const float usedHeight = layout.pitch * static_cast<float>(layout.rowsPerColumn);
    const float top = kRowsTop + std::max(0.0f, (kRowsBottom - kRowsTop - usedHeight) / 2) + layout.pitch / 2;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int column = static_cast<int>(i) / layout.rowsPerColumn;
        const int line = static_cast<int>(i) % layout.rowsPerColumn;
        const float cx = layout.columnCenters[static_cast<std::size_t>(column)];
        const float y = top + layout.pitch * static_cast<float>(line);
        const float width = layout.pitch * static_cast<float>(words[i].size());
        // A row sits just right of its last slot, where the coins badge shows after a new word.
        GameObject& row =
            eng::widgets::object(scene, &rows, "row" + std::to_string(i), {cx + width / 2 + kBadgeOffset, y, 0.0f});
        for (std::size_t j = 0; j < words[i].size(); ++j) {
            const float x = cx - width / 2 + layout.pitch * (static_cast<float>(j) + 0.5f);
            GameObject& slot = eng::widgets::image(scene, &row,
                                                   {.name = "slot." + std::to_string(i) + "." + std::to_string(j),
                                                    .at = {x, y, 0.0f},
                                                    .size = {layout.slot, layout.slot},
                                                    .sprite = &theme::slot()});
            eng::Button& button = slot.add<eng::Button>();
            button.setEnabled(false);
            eng::Animator& animator = slot.add<eng::Animator>();
            animator.addClip(hintGlowClip());
            eng::Text& letter = eng::widgets::label(scene, &slot,
                                                    {.name = "letter",
                                                     .at = {x, y, 0.0f},
                                                     .fontSize = layout.slot * 0.6f,
                                                     .color = color::inkLight,
                                                     .size = {layout.slot, layout.slot}});
            letter.setEnabled(false);
        }
    }
}

void buildWheel(Scene& scene, GameObject& mainCanvas, Board& board, const std::string& letters) {
    const int n = static_cast<int>(letters.size());
    const layout::wheel::Size wl = wheelLayout(n);
    GameObject& area = eng::widgets::object(scene, &mainCanvas, "wheelArea", {kCenterX, kWheelY, 0.0f});
    tallscreen::follow(area, 1.0f);  // a taller screen's extra height opens between the board and the wheel
    const float disc = 2 * wl.radius + wl.button + layout::wheel::kDiscMargin;
    eng::widgets::image(
        scene, &area,
        {.name = "wheelDisc", .at = {kCenterX, kWheelY, 0.0f}, .size = {disc, disc}, .sprite = &theme::wheelDisc()});

    // The controller draws the track line between the disc and the letters.
    GameObject& controller = eng::widgets::object(scene, &area, "LettersController", {kCenterX, kWheelY, 0.0f});
    eng::LineRenderer& track = controller.add<eng::LineRenderer>();
    track.width = layout::wheel::kTrackWidth;
    track.color = color::track;
    track.numCornerVertices = 4;
    track.numCapVertices = 4;
    addSound(controller, sounds::Sound::Letter);
    addSound(eng::widgets::object(scene, &controller, levelslots::kNewWordSound.name, controller.position()),
             sounds::Sound::NewWord);
    addSound(eng::widgets::object(scene, &controller, levelslots::kFoundSound.name, controller.position()),
             sounds::Sound::Found);
    addSound(eng::widgets::object(scene, &controller, levelslots::kErrorSound.name, controller.position()),
             sounds::Sound::Error);
    board.controller = &controller;

    GameObject& center = eng::widgets::object(scene, &area, "center", {kCenterX, kWheelY, 0.0f});
    for (int i = 0; i < n; ++i)
        eng::widgets::object(scene, &area, "buttonPos" + std::to_string(i + 1), wheelSpot(i, n, wl.radius))
            .setTag("buttonPos");

    GameObject& wheel = eng::widgets::object(scene, &area, "wheel", {kCenterX, kWheelY, 0.0f});
    for (int i = 0; i < n; ++i) {
        eng::Button& b = eng::widgets::button(scene, &wheel,
                                              {.name = "button" + std::to_string(i + 1),
                                               .at = wheelSpot(i, n, wl.radius),
                                               .size = {wl.button, wl.button},
                                               .sprite = &theme::emptyButton(),
                                               .caption = std::string(1, letters[static_cast<std::size_t>(i)]),
                                               .captionColor = color::ink,
                                               .fontSize = wl.button * 0.55f});
        board.wheel.push_back(&b);
    }
    Shuffle& shuffle = wheel.add<Shuffle>();
    shuffle.center = &center;
}

constexpr float kBulbX = layout::controls::kBulbX, kVideoX = layout::controls::kVideoX;

void buildControls(Scene& scene, GameObject& mainCanvas, Board& board) {
    namespace ctl = layout::controls;
    GameObject& controls = eng::widgets::object(scene, &mainCanvas, "controls", {kCenterX, kWheelY, 0.0f});
    tallscreen::follow(controls, 1.0f);
    board.controls = &controls;
    board.shuffleButton = &eng::widgets::button(scene, &controls,
                                                {.name = "mixButtons",
                                                 .at = {ctl::kShuffleX, ctl::kY, 0.0f},
                                                 .size = {ctl::kShuffleSize, ctl::kShuffleSize},
                                                 .sprite = &theme::shuffleIcon()});
    addSound(board.shuffleButton->gameObject(), sounds::Sound::Shuffle);

    board.help1 = &eng::widgets::button(
        scene, &controls,
        {.name = "help1", .at = {kBulbX, ctl::kY, 0.0f}, .size = {ctl::kHintSize, ctl::kHintSize}, .sprite = &theme::bulbIcon()});
    eng::widgets::label(scene, &board.help1->gameObject(),
                        {.name = "price",
                         .at = {kBulbX, ctl::kLabelY, 0.0f},
                         .text = std::to_string(LettersBoard::kHintPrice),
                         .fontSize = 38.0f,
                         .color = color::coin,
                         .size = {ctl::kHintSize, 44.0f}});
    board.helpButton = &eng::widgets::button(scene, &controls,
                                             {.name = "helpButton",
                                              .at = {kVideoX, ctl::kY, 0.0f},
                                              .size = {ctl::kHintSize, ctl::kHintSize},
                                              .sprite = &theme::videoIcon()});
    eng::widgets::label(scene, &board.helpButton->gameObject(),
                        {.name = "free",
                         .at = {kVideoX, ctl::kLabelY, 0.0f},
                         .text = "FREE",
                         .fontSize = 34.0f,
                         .color = color::inkLight,
                         .size = {ctl::kHintSize, 44.0f}});
}

void placesHold(const Board& board) {
    expectChild(*board.controller, levelslots::kNewWordSound);
    expectChild(*board.controller, levelslots::kFoundSound);
    expectChild(*board.controller, levelslots::kErrorSound);
    expectChild(*board.objects.mainCanvas, levelslots::kBoard);
    expectChild(*board.objects.mainCanvas, levelslots::kMessage);
}

void wire(const Board& board, const levelpack::Level& level) {
    LettersBoard& c = addBoard(*board.controller, level.letters.size());
    c.setScene({.wheel = board.wheel, .objects = board.objects});

    // The presses go through the tap speller, which hands them on as they come unless letters are
    // spelled by taps.
    TapSpeller& speller = addTapSpelling(c, *board.objects.newLettersParent);
    for (eng::Button* b : board.wheel) {
        b->onPointerDown = [&speller, b] { speller.pressed(b); };
        b->onPointerEnter = [&speller, b] { speller.entered(b); };
        b->onPointerUp = [&speller, b] { speller.released(b); };
        // A press taken away unreleased (the system took the finger, or its release was lost) leaves
        // no trace behind, and no word is checked from it.
        b->onPointerCancel = [&c] { c.cancelTrace(); };
    }
    board.next->addClickListener([&c] { c.NextButton(); });
    if (inCanvas* card = board.objects.winCanvas->get<inCanvas>()) card->leaving = [&c] { c.leaveWon(); };
    board.home->addClickListener([&c] { c.Home(); });
    board.help1->addClickListener([&c] { c.help1(); });
    board.helpButton->addClickListener([&c] { c.helpButton(); });
    board.helpYes->addClickListener([&c] { c.helpYes(); });
    board.helpNo->addClickListener([&c] { c.helpNo(); });
    Shuffle* shuffle = board.wheel.front()->gameObject().parent()->get<Shuffle>();
    eng::Button* mix = board.shuffleButton;
    mix->addClickListener([shuffle, mix] { shuffle->mixButtons(mix); });
}

}  // namespace

RowLayout layoutRows(const std::vector<std::size_t>& wordLengths, float maxTile) {
    // Room for the coins badge right of a row (its centre kBadgeOffset past the last slot), clear of
    // the screen's edge.
    constexpr float kMargin = kBadgeOffset + kBadgeSize / 2 + 8.0f;
    constexpr float kGutter = layout::rows::kGutter;
    const int rows = std::max<int>(static_cast<int>(wordLengths.size()), 1);
    RowLayout best;
    for (int columns = 1; columns <= 2; ++columns) {
        const int perColumn = (rows + columns - 1) / columns;
        std::vector<float> longest(static_cast<std::size_t>(columns), 1.0f);
        for (std::size_t i = 0; i < wordLengths.size(); ++i) {
            float& l = longest[i / static_cast<std::size_t>(perColumn)];
            l = std::max(l, static_cast<float>(wordLengths[i]));
        }
        float letters = 0.0f;
        for (float l : longest) letters += l;
        const float room = theme::kScreenW - 2 * kMargin - kGutter * static_cast<float>(columns - 1);
        const float pitch =
            std::min({room / letters, (kRowsBottom - kRowsTop) / static_cast<float>(perColumn), maxTile * 1.06f});
        if (pitch <= best.pitch + 0.5f) continue;
        best.pitch = pitch;
        best.slot = pitch / 1.06f;
        best.rowsPerColumn = perColumn;
        best.columnCenters.clear();
        float x = (theme::kScreenW - (pitch * letters + kGutter * static_cast<float>(columns - 1))) / 2;
        for (float l : longest) {
            best.columnCenters.push_back(x + pitch * l / 2);
            x += pitch * l + kGutter;
        }
    }
    return best;
}

void build(Scene& scene, const levelpack::Level& level, MeaningLookup meanings, BonusLookup bonusWords) {
    Board board;
    board.objects.emptyButtonSprite = &theme::emptyButton();
    board.objects.fullButtonSprite = &theme::fullButton();
    board.objects.words = level.words;
    tallscreen::addCamera(scene);
    tallscreen::addBackdrop(scene);
    GameObject& meaningArea = addMeaningArea(scene);

    GameObject& mainCanvas = eng::widgets::object(scene, nullptr, "mainCanvas", {kCenterX, theme::kScreenH / 2, 0.0f});
    mainCanvas.add<eng::Overlay>();
    board.objects.mainCanvas = &mainCanvas;
    GameObject& content =
        eng::widgets::object(scene, &mainCanvas, levelslots::kBoard.name, {kCenterX, theme::kScreenH / 2, 0.0f});
    buildMessage(scene, mainCanvas);  // levelslots::kMessage, right after the board

    const float tileSize = boardDefinition(level.letters.size()).tileSize;
    buildTopBar(scene, content, board);
    float slotSize = tileSize;
    buildRows(scene, content, board, level.words, tileSize, slotSize);
    GameObject& strip = eng::widgets::object(scene, &content, "newLettersParent", {kCenterX, kStripY, 0.0f});
    eng::HorizontalLayout& stripLayout = strip.add<eng::HorizontalLayout>();
    stripLayout.cellWidth = layout::strip::kLetter;
    stripLayout.spacing = layout::strip::kSpacing;
    board.objects.newLettersParent = &strip;

    buildWheel(scene, mainCanvas, board, level.letters);
    buildControls(scene, mainCanvas, board);
    buildTemplates(scene, mainCanvas, board, slotSize);
    buildStars(scene, board);
    buildHintOffer(scene, board);
    buildMoreGames(scene, *content.child(0));
    buildWinScreen(scene, board);
    std::size_t longest = 0;
    for (const std::string& word : level.words) longest = std::max(longest, word.size());
    board.objects.pickRow = hintpick::addPickRow(scene, slotSize, longest);
    addRowOutline(scene);
    addLessons(scene, {.bulb = board.help1, .video = board.helpButton, .shuffle = board.shuffleButton, .bandY = kStripY});
    addMeaningCard(scene, meaningArea, *board.objects.newTextsImage, level.words, std::move(meanings));
    board.objects.bonusWords = &addBonusCard(scene, *board.controls, *childAt(mainCanvas, levelslots::kMessage),
                                     {kCoinX, kTopBarY, 0.0f}, kCoinSize, std::move(bonusWords));

    placesHold(board);
    wire(board, level);
}

}  // namespace levelscene
