#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "app/game/HeadlessGame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "platform/headless/HeadlessDevices.h"
#include "platform/simulated/Simulated.h"
#include "platform/simulated/SimulatedAds.h"
#include "scenes/AdViews.h"
#include "support/TempDir.h"

// A whole game on a level pack of the test's own, in a fresh data folder, played through the headless
// runner's script commands.
class GameSession {
public:
    explicit GameSession(const std::string& pack, std::uint64_t seed = 7) {
        std::filesystem::create_directories(m_dir / "data");
        std::ofstream(m_dir / "levels.txt") << pack;
        reopen(seed);
    }
    ~GameSession() { m_game.reset(); }  // the game lets go of its files before the folder goes

    // Quits and starts the game again on the same data folder, as a player relaunching the app.
    void reopen(std::uint64_t seed = 7) {
        m_game.reset();
        quillorn::GameOptions options;
        options.dataDir = m_dir / "data";
        options.levelPack = m_dir / "levels.txt";
        options.seed = seed;
        m_game = std::make_unique<quillorn::Game>(options, quillorn::headlessDevices(adviews::simulated()));
        m_game->boot();
    }

    // The simulated ads package the game plays on.
    quillorn::SimulatedAds& ads() { return *quillorn::simulatedDevices(m_game->runtime().platform()).ads; }

    // Runs script lines; returns everything printed. Fails the test when the script stops on an error.
    std::string run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        const int status = quillorn::runScript(*m_game, in, out);
        EXPECT_EQ(status, 0) << out.str();
        return out.str();
    }
    // The lines the game logged (not the runner's own "> " lines).
    std::vector<std::string> logLines(const std::string& script) {
        std::vector<std::string> lines;
        std::istringstream out(run(script));
        for (std::string line; std::getline(out, line);)
            if (line.rfind("> ", 0) != 0) lines.push_back(line);
        return lines;
    }
    // Runs frames until the won level's card shows and its Continue takes presses, as a player waits
    // for the last word's tiles to land and the card to come in. Fails the test when it never does.
    void waitForWinCard(int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            const eng::GameObject* next = m_game->runtime().scene().find("NextButton");
            if (next && next->activeInHierarchy() && next->get<eng::Button>()->interactable()) return;
            run("frames 1");
        }
        ADD_FAILURE() << "the win card's Continue took no press within " << maxFrames << " frames";
    }
    nlohmann::json state() { return jsonAfter("state", "> state "); }
    nlohmann::json settings() { return jsonAfter("settings", "> settings "); }

    quillorn::Game& game() { return *m_game; }
    // Where the pack lies; the game looks for meanings.txt beside it.
    std::filesystem::path packDir() const { return m_dir.path(); }
    std::filesystem::path dataDir() const { return m_dir / "data"; }
    std::filesystem::path progressFile(int level) const {
        return dataDir() / ("player" + std::to_string(level) + ".fun");
    }

private:
    nlohmann::json jsonAfter(const std::string& command, const std::string& prefix) {
        std::istringstream out(run(command));
        for (std::string line; std::getline(out, line);)
            if (line.rfind(prefix, 0) == 0) return nlohmann::json::parse(line.substr(prefix.size()));
        ADD_FAILURE() << "no " << command << " line";
        return {};
    }

    testsupport::TempDir m_dir;
    std::unique_ptr<quillorn::Game> m_game;
};

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
