#pragma once
#include "Scripts/LettersBoard.h"

/// The level controller of 6-letter wheels: 20 found flags, word tiles of up to 100 x 100. It asks for an interstitial
/// when the level opens and when a won level is left.
class Letters6 : public LettersBoard {
public:
    static constexpr const char* kName = "Letters6";
    static constexpr const BoardDefinition& kDefinition = boards::definition(6);

    static_assert(kDefinition.fileClass == kName);

    Letters6() : LettersBoard(kDefinition) {}

    eng::Button *button1 = nullptr, *button2 = nullptr, *button3 = nullptr, *button4 = nullptr, *button5 = nullptr,
                *button6 = nullptr;
    eng::AudioSource* errorr = nullptr;

    std::vector<eng::Button**> wheelFields() override {
        return {&button1, &button2, &button3, &button4, &button5, &button6};
    }
    std::vector<bool*> foundedFlags() override {
        return {&founded1,  &founded2,  &founded3,  &founded4,  &founded5,  &founded6,  &founded7,
                &founded8,  &founded9,  &founded10, &founded11, &founded12, &founded13, &founded14,
                &founded15, &founded16, &founded17, &founded18, &founded19, &founded20};
    }
    eng::AudioSource*& notAWordSound() override { return errorr; }

private:
    bool founded1 = false, founded2 = false, founded3 = false, founded4 = false, founded5 = false, founded6 = false,
         founded7 = false, founded8 = false, founded9 = false, founded10 = false, founded11 = false, founded12 = false,
         founded13 = false, founded14 = false, founded15 = false, founded16 = false, founded17 = false,
         founded18 = false, founded19 = false, founded20 = false;
};
