// Haptics: a found word and a wrong one buzz the device's motor while the player's `haptics` choice
// is on (as it is at first); the settings card turns it off at once; a device without a motor is normal.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "GameSession.h"
#include "engine/Runtime.h"
#include "engine/platform/Haptics.h"

namespace {

class RecordingHaptics final : public eng::Haptics {
public:
    void buzz(eng::Buzz kind) override { buzzes.push_back(kind); }
    std::vector<eng::Buzz> buzzes;
};

const char* kPack = "TAS: AS AT SAT\nCAT: ACT CAT\n";
using enum eng::Buzz;

TEST(Haptics, AFoundWordAndAWrongOneBuzzWhileTheChoiceIsOn) {
    GameSession s(kPack);
    std::ofstream(s.packDir() / "bonus-words.txt") << "ta\n";
    RecordingHaptics motor;
    s.game().runtime().platform().haptics = &motor;
    s.run("set tutorialDone 1\nset whichLevel 2\nopen 2\nwait 1");
    struct Step {
        const char* trace;
        std::vector<eng::Buzz> buzzes;
    };
    const Step steps[] = {
        {"ACT", {Found}},
        {"ACT", {}},  // already found
        {"TC", {Wrong}},
        {"T", {}},    // one letter is no word played
        {"TA", {}},   // a bonus word
        {"set haptics 0\ntrace TC", {}},
        {"set haptics 1\ntrace CAT", {Found}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.trace);
        motor.buzzes.clear();
        const std::string line = std::string(step.trace).find('\n') == std::string::npos ? std::string("trace ") + step.trace : step.trace;
        s.run(line + "\nwait 2");
        EXPECT_EQ(motor.buzzes, step.buzzes);
    }
    s.game().runtime().platform().haptics = nullptr;
}

TEST(Haptics, TheSettingsCardsVibrationChoiceIsOnAtFirstAndKept) {
    GameSession s(kPack);
    RecordingHaptics motor;
    s.game().runtime().platform().haptics = &motor;
    s.run("frames 1\nclick gpdrYes\nclick settingsButton\nwait 1\nclick haptics\nframes 1");
    EXPECT_EQ(s.settings()["haptics"], 0);
    s.run("click settingsDone\nset tutorialDone 1\nopen 1\nwait 1\ntrace TS\ntrace AT\nwait 1");
    EXPECT_TRUE(motor.buzzes.empty());
    EXPECT_EQ(s.state()["found"][1], true);
    s.game().runtime().platform().haptics = nullptr;
    // Without a motor the same words play as before.
    s.run("set haptics 1\ntrace AS\ntrace ST\nwait 1");
    EXPECT_EQ(s.state()["found"][0], true);
}

}  // namespace
