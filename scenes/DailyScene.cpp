#include "scenes/DailyScene.h"

#include <string>
#include <utility>

#include "Scripts/DailyPuzzle.h"
#include "Scripts/SceneList.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/Theme.h"
#include "scenes/levelpack/DailyPool.h"

const levelpack::Level* DailyBook::puzzleOf(std::int64_t day, const eng::Log& log) {
    if (!m_loaded) {
        levelpack::Pack pool = levelpack::loadDaily(m_file);
        if (!pool.faults.empty() || pool.levels.empty()) {
            if (!m_reported) {
                std::string line = "daily puzzles: " + m_file.string() + " cannot be played";
                for (const levelpack::Fault& f : pool.faults) line += "; " + levelpack::describe(f);
                log.write(line);
            }
            m_reported = true;
            return nullptr;
        }
        m_pool = std::move(pool);
        m_loaded = true;
    }
    return &m_pool.levels[levelpack::dailyIndex(day, m_pool.levels.size())];
}

std::optional<int> DailyBook::wordsOf(std::int64_t day, const eng::Log& log) {
    const levelpack::Level* puzzle = puzzleOf(day, log);
    if (!puzzle) return std::nullopt;
    return static_cast<int>(puzzle->words.size());
}

namespace dailyscene {

namespace {

namespace color = theme::color;

constexpr float kCenterX = theme::kScreenW / 2;

// The first object of that name, shown or not (the win card is hidden until the win).
eng::GameObject* named(eng::Scene& scene, std::string_view name) {
    eng::GameObject* found = nullptr;
    scene.forEach([&](eng::GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

void buildUnavailable(eng::Scene& scene) {
    scene.createObject("Main Camera").add<eng::Camera>();
    eng::widgets::image(scene, nullptr,
                        {.name = "background",
                         .at = {kCenterX, theme::kScreenH / 2, 0.0f},
                         .size = {theme::kScreenW, theme::kScreenH},
                         .sprite = &theme::backdrop()});
    eng::widgets::label(scene, nullptr,
                        {.name = "dailyMissing",
                         .at = {kCenterX, 860.0f, 0.0f},
                         .text = "The daily puzzle is not here yet",
                         .fontSize = 56.0f,
                         .color = color::inkLight});
    eng::widgets::button(scene, nullptr,
                         {.name = "Home",
                          .at = {kCenterX, 1040.0f, 0.0f},
                          .size = {420.0f, 140.0f},
                          .sprite = &theme::button(),
                          .caption = "Menu",
                          .onClick = [&scene] { scene.runtime().scenes().loadScene(scenelist::kMenuName); }});
}

}  // namespace

void build(eng::Scene& scene, DailyBook& book, levelscene::MeaningLookup meanings, levelscene::BonusLookup bonusWords) {
    eng::Runtime& rt = scene.runtime();
    const std::int64_t day = book.takeChosen().value_or(rt.platform().calendar.today());
    const levelpack::Level* puzzle = book.puzzleOf(day, rt.platform().log);
    if (!puzzle) {
        buildUnavailable(scene);
        return;
    }
    // The puzzle's object comes first, so the board finds its date's files when it starts.
    eng::GameObject& object = eng::widgets::object(scene, nullptr, std::string(DailyPuzzle::kObjectName), {});
    DailyPuzzle& daily = object.add<DailyPuzzle>();
    daily.day = day;
    daily.wheel = levelpack::letterSet(puzzle->letters);
    daily.wordCount = static_cast<int>(puzzle->words.size());
    daily.puzzleWords = [&book, &rt](daily::Day d) { return book.wordsOf(d, rt.platform().log); };
    levelscene::build(scene, *puzzle, std::move(meanings), std::move(bonusWords));

    if (eng::GameObject* caption = named(scene, "levelCaption"))
        if (eng::Text* text = caption->get<eng::Text>()) text->text = "DAILY";
    if (eng::GameObject* number = named(scene, "levelNumber")) {
        daily.dateText = number->get<eng::Text>();
        if (daily.dateText) daily.dateText->fontSize = 48.0f;
    }
    eng::GameObject* win = named(scene, "winCanvas");
    eng::GameObject* card = nullptr;
    if (win)
        for (std::size_t i = 0; i < win->childCount() && !card; ++i)
            if (win->child(i)->name() == "card") card = win->child(i);
    if (!card) return;
    if (eng::GameObject* completed = named(scene, "completed"))
        if (eng::Text* text = completed->get<eng::Text>()) text->text = "Daily puzzle solved!";
    eng::widgets::button(scene, card,
                         {.name = "dailyShare",
                          .at = {kCenterX, 1390.0f, 0.0f},
                          .size = {520.0f, 130.0f},
                          .sprite = &theme::button(),
                          .caption = "Share result",
                          .onClick = [&daily] { daily.dailyShare(); }});
    daily.resultText = &eng::widgets::label(
        scene, card, {.name = "dailyResult", .at = {kCenterX, 1520.0f, 0.0f}, .fontSize = 46.0f, .color = color::inkLight});
    daily.sharedNote = &eng::widgets::label(
        scene, card, {.name = "dailyCopied", .at = {kCenterX, 1600.0f, 0.0f}, .fontSize = 40.0f, .color = color::coin});
}

}  // namespace dailyscene
