#include "Scripts/WordNews.h"

#include "Scripts/AccessChoices.h"
#include "engine/Runtime.h"
#include "engine/platform/Haptics.h"

namespace {

void say(eng::Runtime& runtime, std::string text) { runtime.platform().announcements.say(std::move(text)); }

void buzz(eng::Runtime& runtime, eng::Buzz kind) {
    if (eng::Haptics* motor = runtime.platform().haptics; motor && AccessChoices::haptics(runtime)) motor->buzz(kind);
}

}  // namespace

void WordNews::found(eng::Runtime& runtime, const std::string& word, int foundCount, int wordCount) {
    say(runtime, "Found " + word + ", " + std::to_string(foundCount) + " of " + std::to_string(wordCount) +
                     (wordCount == 1 ? " word" : " words"));
    buzz(runtime, eng::Buzz::Found);
}

void WordNews::alreadyFound(eng::Runtime& runtime, const std::string& word) {
    say(runtime, word + " already found");
}

void WordNews::bonusWord(eng::Runtime& runtime, const std::string& word, bool isNew, int coins) {
    if (isNew)
        say(runtime, "Bonus word " + word + ", " + std::to_string(coins) + (coins == 1 ? " coin" : " coins"));
    else
        say(runtime, "Bonus word " + word + " already found");
}

void WordNews::notAWord(eng::Runtime& runtime) {
    say(runtime, "Not a word");
    buzz(runtime, eng::Buzz::Wrong);
}

void WordNews::completed(eng::Runtime& runtime, std::optional<int> level) {
    say(runtime, level ? "Level " + std::to_string(*level) + " completed" : std::string("Puzzle completed"));
}
