#pragma once
#include "Scripts/LettersBoard.h"

/// The level controller of 3-letter wheels: 10 found flags, word tiles of up to 158 x 158. It asks for the banner only.
class Letters3 : public LettersBoard {
public:
    static constexpr const char* kName = "Letters3";
    static constexpr const BoardDefinition& kDefinition = boards::definition(3);

    static_assert(kDefinition.fileClass == kName);

    Letters3() : LettersBoard(kDefinition) {}

    eng::Button *button1 = nullptr, *button2 = nullptr, *button3 = nullptr;
    eng::AudioSource* errorr = nullptr;

    // Addresses of the fields, not their values, so that setScene can fill them and start can read
    // them back. The order is the wheel's order: entry 0 of the scene's wheel goes to button1.
    std::vector<eng::Button**> wheelFields() override { return {&button1, &button2, &button3}; }
    std::vector<bool*> foundedFlags() override {
        return {&founded1, &founded2, &founded3, &founded4, &founded5,
                &founded6, &founded7, &founded8, &founded9, &founded10};
    }
    eng::AudioSource*& notAWordSound() override { return errorr; }

private:
    bool founded1 = false, founded2 = false, founded3 = false, founded4 = false, founded5 = false, founded6 = false,
         founded7 = false, founded8 = false, founded9 = false, founded10 = false;
};
