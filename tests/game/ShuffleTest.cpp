/*
 * Checks the letter wheel's shuffle frame by frame and draw by draw. The rig seeds the runtime's
 * generator before the scene starts, and a test predicts where each letter lands by repeating the
 * same draws on a second generator with the same seed. A press on the shuffle button first gathers
 * the letters at the centre and then spreads them to the slots of an order drawn beforehand; the
 * order for the next press is drawn when the spread ends. The prediction therefore holds only
 * while both generators make the same draws in the same sequence.
 */
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "MenuTestSupport.h"
#include "Scripts/Shuffle.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectSize.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;  // 0.3 s is reached on the 20th step: 20/64 = 0.3125
// The 19th step gets only to 19/64 = 0.296875 s, so a glide of 0.3 s needs the 20th.
constexpr int kGlideSteps = 20;
const eng::Vec3 kCenter{540.0f, 1400.0f, 0.0f};

// Point i of n spread evenly on a circle of radius 300 around the centre. With n = 4, point 0 is
// (840, 1400) and point 1, a quarter turn on, is (540, 1700).
eng::Vec3 spot(int i, int n) {
    const double a = 2 * std::numbers::pi * i / n;
    return {kCenter.x + 300.0f * static_cast<float>(std::cos(a)), kCenter.y + 300.0f * static_cast<float>(std::sin(a)), 0.0f};
}

// A level scene reduced to its wheel: slot markers, the centre, the wheel container with its letter
// buttons and Shuffle, and the shuffle button with its sound.
class WheelRig {
public:
    explicit WheelRig(int letters, std::uint64_t seed = 11) : n(letters) {
        m_settings = std::make_unique<eng::SettingsStore>(m_dir.path() / "settings.txt");
        eng::SceneManager scenes;
        scenes.add({"Wheel", [this](eng::Scene& s) { build(s); }});
        m_runtime = std::make_unique<eng::Runtime>(std::move(scenes), eng::Runtime::Services{.settings = m_settings.get(), .appDataDir = m_dir.path()});
        // Has to come before boot: the first order is drawn when the scene starts, and a later
        // reseed would leave it unpredictable.
        m_runtime->random().reseed(seed);
        m_runtime->boot();
        frames(1);
    }

    void build(eng::Scene& s) {
        for (int i = 0; i < n; ++i) {
            eng::GameObject& slot = s.createObject("buttonPos" + std::to_string(i + 1));
            slot.setPosition(spot(i, n));
            slot.setTag("buttonPos");
            // The scene's objects are kept as raw pointers and the lists only grow, so the scene
            // must be built once per rig and stay loaded.
            slots.push_back(&slot);
        }
        eng::GameObject& center = s.createObject("center");
        center.setPosition(kCenter);
        eng::GameObject& wheel = s.createObject("wheel");
        for (int i = 0; i < n; ++i) {
            eng::GameObject& b = s.createObject("button" + std::to_string(i + 1), &wheel);
            // Letters and slots use the same points, so letter i starts exactly on slot i.
            b.setPosition(spot(i, n));
            b.add<eng::RectSize>(100.0f, 100.0f);
            eng::Button& button = b.add<eng::Button>();
            // The index is captured by value, as the loop variable is gone by the time a press
            // arrives.
            button.onPointerDown = [this, i] { pressed.push_back(i); };
            letters.push_back(&button);
        }
        shuffle = &wheel.add<Shuffle>();
        shuffle->center = &center;
        eng::GameObject& mixObject = s.createObject("mixButtons");
        mixObject.setPosition({100.0f, 1700.0f, 0.0f});
        mixObject.add<eng::RectSize>(130.0f, 130.0f);
        mixObject.add<eng::AudioSource>();
        mix = &mixObject.add<eng::Button>();
        mix->addClickListener([this] { shuffle->mixButtons(mix); });
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) m_runtime->step(kFrame);
    }
    void press(const eng::GameObject& o, bool release = true) {
        // Pointer events carry screen coordinates, so the object's present world position is
        // converted first. Events are only queued here; without a release the pointer stays down,
        // as at the start of a trace.
        const eng::Vec2 at = m_runtime->camera().worldToScreen(o.position());
        m_runtime->pointer().push({eng::PointerDispatcher::Event::Kind::Down, at, 0});
        if (release) m_runtime->pointer().push({eng::PointerDispatcher::Event::Kind::Up, at, 0});
    }
    /// Presses and releases the shuffle button; the press is handled in the next frame, which is run.
    void tapShuffle() {
        press(mix->gameObject());
        frames(1);
    }
    // Stands for the number of presses that were accepted, since a refused one must not play the
    // sound again.
    int plays() const { return mix->gameObject().get<eng::AudioSource>()->playCount(); }
    eng::Vec3 at(int i) const { return letters[static_cast<std::size_t>(i)]->gameObject().position(); }

    int n;
    std::vector<eng::GameObject*> slots;
    std::vector<eng::Button*> letters;
    std::vector<int> pressed;
    Shuffle* shuffle = nullptr;
    eng::Button* mix = nullptr;

private:
    menutest::TempDir m_dir;
    std::unique_ptr<eng::SettingsStore> m_settings;
    std::unique_ptr<eng::Runtime> m_runtime;
};

// The forward Fisher-Yates the wheel should use, on a generator of the test's own.
void referenceShuffle(std::vector<eng::GameObject*>& v, eng::Random& random) {
    // The range leaves out its upper bound, so place i swaps with itself or a later place and
    // never runs past the end. Different bounds or a different number of draws would put the
    // reference out of step with the wheel.
    for (int i = 0; i < static_cast<int>(v.size()); ++i) std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(random.range(i, static_cast<int>(v.size())))]);
}

void expectNear(eng::Vec3 a, eng::Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST(ShuffleTest, a_press_gathers_then_spreads_in_two_glides_with_the_button_blocked_throughout) {
    WheelRig rig(5);
    // The same seed as the rig's default, which is what makes the two sequences comparable.
    eng::Random reference(11);
    std::vector<eng::GameObject*> order = rig.slots;
    referenceShuffle(order, reference);
    EXPECT_EQ(rig.shuffle->slotOrder(), order);  // drawn once at scene start; nothing moved
    for (int i = 0; i < rig.n; ++i) expectNear(rig.at(i), spot(i, rig.n), "at start");

    std::vector<eng::Vec3> from;
    for (int i = 0; i < rig.n; ++i) from.push_back(rig.at(i));
    rig.tapShuffle();  // frame 1 of the gather
    EXPECT_FALSE(rig.mix->interactable());
    EXPECT_EQ(rig.plays(), 1);
    for (int step = 2; step <= kGlideSteps; ++step) {
        rig.frames(1);
        // Step 2 gives 0.03125 / 0.3, about 0.104 of the way; step 20 would give about 1.04 and is
        // capped at 1.
        const float t = std::min(1.0f, static_cast<float>(step) * kFrame / Shuffle::kGlideSec);
        for (int i = 0; i < rig.n; ++i) expectNear(rig.at(i), from[i] + (kCenter - from[i]) * t, "gather step " + std::to_string(step));
        EXPECT_FALSE(rig.mix->interactable());
    }
    // Compared exactly, without the tolerance used on the way: the last step must land on the
    // centre itself, not close to it.
    for (int i = 0; i < rig.n; ++i) EXPECT_EQ(rig.at(i), kCenter);

    // One frame later the spread begins, towards the slots of the order drawn at start.
    for (int step = 1; step <= kGlideSteps; ++step) {
        rig.frames(1);
        EXPECT_FALSE(rig.mix->interactable()) << "spread step " << step;
    }
    // Letter i goes to the i-th slot of the drawn order, again exactly.
    for (int i = 0; i < rig.n; ++i) EXPECT_EQ(rig.at(i), order[static_cast<std::size_t>(i)]->position()) << "button " << i;
    // The button is freed one frame after the letters arrive: 20 gather frames, 20 spread frames
    // and this one make 41.
    rig.frames(1);
    EXPECT_TRUE(rig.mix->interactable());
    for (eng::Button* letter : rig.letters) EXPECT_TRUE(letter->interactable());
}

TEST(ShuffleTest, a_second_press_during_a_shuffle_does_nothing) {
    WheelRig rig(4);
    eng::Random reference(11);
    std::vector<eng::GameObject*> order = rig.slots;
    referenceShuffle(order, reference);
    rig.tapShuffle();
    rig.frames(4);
    rig.tapShuffle();
    rig.frames(30);
    // This press falls in frame 37 (1 + 4 + 1 + 30 + 1), and the spread covers frames 21 to 40.
    // The second press came in frame 6, during the gather.
    rig.tapShuffle();  // in the spread
    rig.frames(2 * kGlideSteps);
    EXPECT_EQ(rig.plays(), 1);
    EXPECT_TRUE(rig.mix->interactable());
    for (int i = 0; i < rig.n; ++i) EXPECT_EQ(rig.at(i), order[static_cast<std::size_t>(i)]->position());
}

TEST(ShuffleTest, each_shuffle_uses_the_order_drawn_after_the_last_spread) {
    WheelRig rig(6, 2024);
    eng::Random reference(2024);
    std::vector<eng::GameObject*> order = rig.slots;
    referenceShuffle(order, reference);
    for (int round = 1; round <= 3; ++round) {
        rig.tapShuffle();
        // With the frame of the tap this makes 42, one more than the 41 a whole shuffle takes.
        rig.frames(2 * kGlideSteps + 1);
        ASSERT_TRUE(rig.mix->interactable());
        for (int i = 0; i < rig.n; ++i)
            EXPECT_EQ(rig.at(i), order[static_cast<std::size_t>(i)]->position()) << "round " << round << ", button " << i;
        // The end of every spread glide draws the order anew.
        for (int i = 0; i < rig.n; ++i) referenceShuffle(order, reference);
        // Six letters end six spread glides, so the reference has been shuffled six times since
        // the last round, each time from the order the previous one left.
        EXPECT_EQ(rig.shuffle->slotOrder(), order);
    }
}

TEST(ShuffleTest, letters_can_be_traced_where_they_are_during_a_glide) {
    WheelRig rig(5);
    rig.tapShuffle();
    rig.frames(8);
    // Nine frames in, the letters are about 159 from the centre and neighbours about 187 apart, so
    // the 100-wide buttons do not overlap and the press can mean only letter 2.
    rig.press(rig.letters[2]->gameObject(), false);
    rig.frames(1);
    EXPECT_EQ(rig.pressed, std::vector<int>{2});
    EXPECT_TRUE(rig.letters[2]->interactable());
}

TEST(ShuffleTest, every_order_of_three_is_equally_likely_the_current_one_included) {
    WheelRig rig(3, 99);
    std::vector<eng::GameObject*> base = rig.slots;
    std::map<std::vector<eng::GameObject*>, int> seen;
    constexpr int kDraws = 6000;
    for (int k = 0; k < kDraws; ++k) {
        // Each draw starts from the same base order; shuffling the last result again could hide a
        // bias.
        std::vector<eng::GameObject*> v = base;
        rig.shuffle->ShuffleButtons(v);
        ++seen[v];
    }
    // Three slots have 3! = 6 orders, and all of them have to turn up.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_GT(seen[base], 0);
    // A uniform shuffle gives 1000 each (sd ~29); the classic biased swap-with-any gives 889 or 1111.
    for (const auto& [order, count] : seen) {
        // The biased swap has 3 × 3 × 3 = 27 equally likely paths, which cannot split evenly over
        // six orders: 4/27 of 6000 is 889 and 5/27 is 1111. Both lie outside these limits, and the
        // fixed seed makes the counts repeatable.
        EXPECT_GT(count, 920);
        EXPECT_LT(count, 1080);
    }
}

}  // namespace
