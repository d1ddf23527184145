#include "Scripts/DailyPuzzle.h"

#include "Scripts/AndroidShare.h"
#include "Scripts/BonusWords.h"
#include "Scripts/LettersBoard.h"
#include "engine/android/AndroidBridge.h"
#include "engine/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/platform/ShareSheet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/timing/Routine.h"
#include "engine/ui/Text.h"
#include "scenes/levelpack/DailyPool.h"

namespace {

constexpr float kCopiedNoteSec = 1.2f;
constexpr double kCopyWaitSec = 5.0;  // the longest the note waits for the clipboard's answer
constexpr std::string_view kMessagingApp = "com.whatsapp";  // the share prompt's app (MainMenu::packageName)

std::string stem(daily::Day day) { return "daily-" + levelpack::formatDate(day); }

// "daily-YYYY-MM-DD" and a real date, then exactly `suffix`.
bool isDailyName(std::string_view name, std::string_view suffix) {
    constexpr std::string_view kPrefix = "daily-";
    constexpr std::size_t kDate = 10;
    if (name.size() != kPrefix.size() + kDate + suffix.size() || !name.starts_with(kPrefix) || !name.ends_with(suffix))
        return false;
    return levelpack::parseDate(name.substr(kPrefix.size(), kDate)).has_value();
}

}  // namespace

void DailyPuzzle::start() {
    m_board = LettersBoard::in(gameObject().scene());
    daily::Loaded loaded = daily::load(runtime(), puzzleWords);
    m_record = std::move(loaded.record);
    m_writable = loaded.writable;
    m_openedOn = runtime().platform().calendar.today();
    if (const auto entry = m_record.days.find(day);
        entry != m_record.days.end() && !entry->second.wheel.empty() && entry->second.wheel != wheel)
        setAsideOtherWheel(entry->second.wheel);
    if (dateText) dateText->text = levelpack::formatDate(day).substr(5);  // "01-05": the year is today's
    if (resultText) resultText->text.clear();
}

void DailyPuzzle::update(float) {
    if (!m_board) return;
    const bool hinting = m_board->hinting();
    // A hint paid for now (a waiting one restored at the start was counted when it was bought).
    if (m_watching && hinting && !m_wasHinting) {
        m_record.hintUsed(day);
        keep();
    }
    m_watching = true;
    m_wasHinting = hinting;
    // Played at all: the date's wheel is noted, so its files are known to be this puzzle's.
    const bool played = m_board->currentScore() > 0 || hinting || (m_board->bonusWords && !m_board->bonusWords->found().empty());
    if (played && m_record.play(day, wheel)) keep();
    if (!solved() && wordCount > 0 && m_board->currentScore() >= wordCount) {
        // Begun on its day and finished after midnight, it still counts for that day.
        const daily::Day today = runtime().platform().calendar.today();
        m_record.solve(day, m_openedOn == day ? day : today);
        keep();
    }
    if (resultText && solved()) {
        const int s = streak();
        resultText->text = m_record.days.at(day).state == daily::State::late
                               ? "Solved late: no streak day"
                               : std::to_string(s) + (s == 1 ? " day in a row" : " days in a row");
    }
}

int DailyPuzzle::streak() const { return m_record.streak(runtime().platform().calendar.today()); }

// The date's files were made on another wheel (a remade content/daily.txt gave it this one): their
// found flags and letters would name this wheel's words wrongly. They are kept aside, and the date starts
// afresh on its new wheel; a date solved stays solved.
void DailyPuzzle::setAsideOtherWheel(const std::string& was) {
    eng::Runtime& rt = runtime();
    std::string kept;
    for (const std::optional<std::filesystem::path>& file : {progressFile(rt), bonusFile(rt), hintsFile(rt)}) {
        std::error_code ec;
        if (!file || !std::filesystem::exists(std::filesystem::symlink_status(*file, ec))) continue;
        const std::optional<std::filesystem::path> aside = eng::moveAside(*file);
        kept += (kept.empty() ? "" : ", ") + (aside ? aside->filename().string() : file->filename().string() + " (left in place)");
    }
    rt.platform().log.write("Daily puzzle " + levelpack::formatDate(day) + " has the wheel " + wheel + " now, not " + was +
                            (kept.empty() ? "" : "; its files are kept as " + kept) + "; it starts afresh");
    daily::DayEntry& entry = m_record.days[day];
    entry.wheel = wheel;
    entry.hints = 0;
    keep();
}

void DailyPuzzle::keep() {
    if (m_writable) daily::save(runtime(), m_record);
}

std::string DailyPuzzle::shareMessage() const {
    const int words = m_board ? m_board->currentScore() : 0;
    const int bonus = m_board && m_board->bonusWords ? static_cast<int>(m_board->bonusWords->found().size()) : 0;
    const auto entry = m_record.days.find(day);
    const int hints = entry == m_record.days.end() ? 0 : entry->second.hints;
    std::string text = "Quillorn daily, " + levelpack::formatDate(day) + ": " + std::to_string(words) +
                       (words == 1 ? " word, " : " words, ") + std::to_string(bonus) + " bonus, ";
    text += hints == 0 ? "no hints" : std::to_string(hints) + (hints == 1 ? " hint" : " hints");
    return text;
}

void DailyPuzzle::dailyShare() {
    const std::string message = shareMessage();
    eng::Runtime& rt = runtime();
    if (eng::AndroidBridge* android = rt.platform().android) {
        // The share prompt's road: to the messaging app when the phone has it, else to any app that takes it.
        const bool toApp = androidshare::installed(*android, kMessagingApp, rt.platform().log);
        androidshare::send(*android, message, toApp ? std::string(kMessagingApp) : "", "Share your result", rt.platform().log);
        return;
    }
    const eng::ShareResult result = rt.share({"Quillorn", message, "Share your result"});
    if (sharedNote && (result == eng::ShareResult::Copied || result == eng::ShareResult::Copying ||
                       result == eng::ShareResult::CopyFailed))
        startRoutine(clearNote(result));
}

eng::Routine DailyPuzzle::clearNote(eng::ShareResult result) {
    // The note waits for the clipboard's answer; one that never comes counts as a failed copy.
    const double giveUpAt = runtime().clock().timeSec + kCopyWaitSec;
    while (result == eng::ShareResult::Copying && runtime().clock().timeSec < giveUpAt) {
        co_await eng::nextFrame();
        result = runtime().shareOutcome();
    }
    if (sharedNote) sharedNote->text = result == eng::ShareResult::Copied ? "Copied" : "Could not copy the result";
    co_await eng::seconds(kCopiedNoteSec);
    if (sharedNote) sharedNote->text.clear();
}

const DailyPuzzle* DailyPuzzle::running(const eng::Runtime& rt) {
    // The scene is the runtime's own; looking in it changes nothing.
    eng::GameObject* object = const_cast<eng::Runtime&>(rt).scene().find(kObjectName);
    return object ? object->get<DailyPuzzle>() : nullptr;
}

std::optional<std::filesystem::path> DailyPuzzle::progressFile(const eng::Runtime& rt) {
    if (const DailyPuzzle* puzzle = running(rt)) return rt.appDataDir() / (stem(puzzle->day) + ".fun");
    return std::nullopt;
}

std::optional<std::filesystem::path> DailyPuzzle::bonusFile(const eng::Runtime& rt) {
    if (const DailyPuzzle* puzzle = running(rt)) return rt.appDataDir() / (stem(puzzle->day) + "-bonus.txt");
    return std::nullopt;
}

std::optional<std::filesystem::path> DailyPuzzle::hintsFile(const eng::Runtime& rt) {
    if (const DailyPuzzle* puzzle = running(rt)) return rt.appDataDir() / (stem(puzzle->day) + "-hints.txt");
    return std::nullopt;
}

bool DailyPuzzle::isOwnFile(std::string_view name) {
    return name == daily::kFileName || isDailyName(name, ".fun") || isDailyName(name, "-bonus.txt") ||
           isDailyName(name, "-hints.txt");
}
