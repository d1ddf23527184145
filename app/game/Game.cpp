#include "app/game/Game.h"

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "Scripts/AccessChoices.h"
#include "Scripts/SettingsKeys.h"
#include "Scripts/WordListMigration.h"
#include "app/game/Keyboard.h"
#include "Scripts/GameFiles.h"
#include "Scripts/SceneList.h"
#include "engine/io/AppData.h"
#include "engine/io/FolderLock.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SettingsStore.h"
#include "scenes/AdsServiceObject.h"
#include "scenes/BonusBook.h"
#include "scenes/CardFocus.h"
#include "scenes/ContrastPalette.h"
#include "scenes/DailyMenu.h"
#include "scenes/DailyScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MeaningBook.h"
#include "scenes/MenuScene.h"
#include "scenes/SaveNotes.h"
#include "scenes/TouchTargets.h"
#include "scenes/SoundBank.h"
#include "scenes/levelpack/ContentFile.h"
#include "scenes/levelpack/LevelPack.h"
#include "scenes/levelpack/PreviousWords.h"

namespace quillorn {

FolderInUse::FolderInUse(const std::filesystem::path& folder)
    : std::runtime_error("the data folder " + folder.string() +
                         " is in use by another Quillorn; close that one first or pick another --data-dir") {}

struct Game::Impl {
    eng::FolderLock lock;       // held for the game's life
    bool inUseCardDue = false;  // the first menu tells the player this game saves nothing
    levelpack::Pack pack;
    std::unique_ptr<MeaningBook> meanings;  // read when a card first opens
    std::unique_ptr<BonusBook> bonusWords;  // read when a traced word is first not a hidden one
    std::unique_ptr<DailyBook> daily;       // read when a daily puzzle first opens
};

namespace {

std::filesystem::path packFile(const GameOptions& options) {
    // A given path also decides where the meanings are looked for, as they are taken from the
    // pack's folder.
    if (!options.levelPack.empty()) return options.levelPack;
    return std::filesystem::path(QUILLORN_CONTENT_DIR) / "levels.txt";
}

levelpack::Pack loadPack(const std::filesystem::path& file) {
    levelpack::Pack pack = levelpack::loadFile(file);
    if (!pack.faults.empty()) {
        std::string message = "The level pack " + file.string() + " cannot be played:";
        for (const levelpack::Fault& fault : pack.faults) message += "\n  " + levelpack::describe(fault);
        throw std::runtime_error(message);
    }
    return pack;
}

// Mixes the time since the steady clock's epoch with the wall time, so the seed does not hang on
// one clock alone.
std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The word lists levels had before the pack changed them. No file: no level changed. Nullopt when the
// file cannot be read or has a bad line, so no save is mapped from a list that may be wrong.
std::optional<wordlists::PreviousLists> previousWords(const std::filesystem::path& file, const eng::Log& log) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return wordlists::PreviousLists{};
    std::string error;
    const std::optional<std::string> text = levelpack::readContentFile(file, error);
    if (!text) {
        log.write("previous words: " + error);
        return std::nullopt;
    }
    levelpack::PreviousWords table = levelpack::parsePreviousWords(*text);
    for (const std::string& e : table.errors) log.write("previous words: " + file.string() + " " + e);
    if (!table.errors.empty()) return std::nullopt;
    return std::move(table.byLevel);
}

}  // namespace

Game::Game(GameOptions options, Devices devices) : m_impl(std::make_unique<Impl>()) {
    m_impl->pack = loadPack(packFile(options));
    // The meanings lie next to the pack.
    m_impl->meanings = std::make_unique<MeaningBook>(packFile(options).parent_path() / "meanings.txt");
    m_impl->bonusWords = std::make_unique<BonusBook>(packFile(options).parent_path() / "bonus-words.txt");
    m_impl->daily = std::make_unique<DailyBook>(packFile(options).parent_path() / "daily.txt");
    m_dataDir = options.dataDir.empty() ? eng::defaultAppDataDir("quillorn") : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(m_dataDir, ec);
    // One writer per folder: two games saving into one folder would each overwrite the other's progress.
    m_impl->lock = eng::FolderLock::take(m_dataDir / gamefiles::kLock);
    const bool shared = m_impl->lock.state() == eng::FolderLock::State::InUse;
    if (shared && !options.playWithoutSavingWhenInUse) throw FolderInUse(m_dataDir);
    if (m_impl->lock.state() == eng::FolderLock::State::Unavailable)
        devices.platform.log.write("No lock on the data folder (" + m_impl->lock.reason() + "); playing on");
    // Writes a killed run left unfinished (the files they replace are whole); never the other game's.
    if (!shared) eng::clearStaleTemps(m_dataDir, gamefiles::isOwnFile);
    m_settings = std::make_unique<eng::SettingsStore>(m_dataDir / gamefiles::kSettings, devices.platform.log,
                                                      /*mayRepair=*/!shared, m_dataDir / gamefiles::kSettingsPrevious);
    // The counts the game keeps, in the range play can give them, whatever the file says.
    m_settings->setRange(keys::kCoins, 0, INT32_MAX, devices.platform.log);
    m_settings->setRange(keys::kWhichLevel, 1, INT32_MAX, devices.platform.log);
    m_settings->setRange(keys::kHowMany, 0, INT32_MAX, devices.platform.log);

    m_devices = std::move(devices);
    eng::Platform& platform = m_devices.platform;
    if (platform.ads) platform.ads->setPersonalisedAds(m_settings->getInt(keys::kAdsConsent, 0) == 1);
    sounds::applyStoredChoice(platform, *m_settings);

    eng::SceneManager scenes;
    const int levels = static_cast<int>(m_impl->pack.levels.size());
    Impl* impl = m_impl.get();
    scenelist::addMenu(scenes, [levels, impl](eng::Scene& scene) {
        buildMenuScene(scene, levels);
        dailymenu::add(scene, [impl, &scene](std::int64_t day) {
            impl->daily->choose(day);
            scene.runtime().scenes().loadScene(dailyscene::kName);
        }, [impl, &scene](std::int64_t day) { return impl->daily->wordsOf(day, scene.runtime().platform().log); });
        touchtargets::widen(scene);
        addAdsServiceObject(scene);
        savenotes::addSaveProblemNote(scene);
        cardfocus::addFocusRing(scene);
        // Once, at the first menu: the note stays on every screen after it.
        if (std::exchange(impl->inUseCardDue, false)) savenotes::addFolderInUseCard(scene);
    });
    for (std::size_t i = 0; i < m_impl->pack.levels.size(); ++i) {
        const levelpack::Level* level = &m_impl->pack.levels[i];
        MeaningBook* book = m_impl->meanings.get();
        BonusBook* bonus = m_impl->bonusWords.get();
        scenelist::addLevel(scenes, static_cast<int>(i + 1), [level, book, bonus](eng::Scene& scene) {
            // The scene asks while it plays, so its runtime is there to log to.
            levelscene::build(
                scene, *level,
                [book, &scene](const std::string& word) { return book->meaningOf(word, scene.runtime().platform().log); },
                [bonus, &scene](const std::string& word) { return bonus->accepts(word, scene.runtime().platform().log); });
            touchtargets::widen(scene);
            savenotes::addSaveProblemNote(scene);
            cardfocus::addFocusRing(scene);
        });
    }
    // The daily puzzle comes after the levels: the board on the wheel of the date, with files of its own.
    scenelist::addScene(scenes, dailyscene::kName, [impl](eng::Scene& scene) {
        MeaningBook* book = impl->meanings.get();
        BonusBook* bonus = impl->bonusWords.get();
        dailyscene::build(
            scene, *impl->daily,
            [book, &scene](const std::string& word) { return book->meaningOf(word, scene.runtime().platform().log); },
            [bonus, &scene](const std::string& word) { return bonus->accepts(word, scene.runtime().platform().log); });
        touchtargets::widen(scene);
        savenotes::addSaveProblemNote(scene);
        cardfocus::addFocusRing(scene);
    });

    m_runtime = std::make_unique<eng::Runtime>(
        std::move(scenes), eng::Runtime::Services{.settings = m_settings.get(), .appDataDir = m_dataDir},
        std::move(platform));
    m_runtime->random().reseed(options.seed.value_or(clockSeed()));
    if (shared) {
        // The other game is the folder's writer: this one reads what it finds and writes nothing.
        m_settings->stopSaving();
        m_runtime->saves().stop();
        m_runtime->platform().storageHealth.setProblem("folder", "another Quillorn is playing from this save folder");
        m_impl->inUseCardDue = true;
        m_runtime->platform().log.write("The data folder " + m_dataDir.string() +
                                        " is in use by another Quillorn; playing without saving");
    } else {
        // Before any level reads its progress: saves made with an earlier pack follow this one's word lists.
        const std::optional<wordlists::PreviousLists> previous =
            previousWords(packFile(options).parent_path() / "previous-words.txt", m_runtime->platform().log);
        std::vector<wordlists::Level> levelWords;
        for (const levelpack::Level& level : m_impl->pack.levels) levelWords.push_back({level.letters.size(), level.words});
        wordlists::bringUpToDate(*m_runtime, levelWords, previous ? &*previous : nullptr);
    }
    eng::Runtime* runtime = m_runtime.get();
    m_runtime->setReducedMotion([runtime] { return AccessChoices::reduceMotion(*runtime); });
    m_runtime->setLook({.palette = [runtime](eng::Color c) { return AccessChoices::highContrast(*runtime) ? contrast::highContrast(c) : c; },
                        .textScale = [runtime] { return AccessChoices::textScale(*runtime); }});
    m_keyboard = std::make_unique<Keyboard>(*m_runtime);
}

Game::~Game() {
    // The keyboard was built on a reference to the runtime, so it goes before it.
    m_keyboard.reset();
    m_runtime.reset();  // scenes go first: their scripts still reach the devices below
}

std::size_t Game::levelCount() const {
    return m_impl->pack.levels.size();
}

std::vector<std::string> Game::finishSaves() {
    try {
        m_runtime->flushSaves();
    } catch (...) {
        // Saving stopped; what it left unwritten is listed below.
    }
    return m_runtime->unsavedFiles();
}

void Game::boot() {
    m_runtime->boot();
}

}  // namespace quillorn
