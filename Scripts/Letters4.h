#pragma once
#include "Scripts/LettersBoard.h"

/// The level controller of 4-letter wheels: 10 found flags, 132 x 132 flying tiles. It asks for an interstitial when
/// the level opens and when a won level is left. Besides the common start, it logs the starting score and the number of
/// word rows.
class Letters4 : public LettersBoard<Letters4, 4, 10, 132> {
public:
    static constexpr const char* kName = "Letters4";

    eng::Button *button1 = nullptr, *button2 = nullptr, *button3 = nullptr, *button4 = nullptr;
    eng::AudioSource* errorr = nullptr;

    std::array<eng::Button*, 4> wheel() const { return {button1, button2, button3, button4}; }
    std::array<bool*, 10> foundedFlags() {
        return {&founded1, &founded2, &founded3, &founded4, &founded5,
                &founded6, &founded7, &founded8, &founded9, &founded10};
    }
    eng::AudioSource*& notAWordSound() { return errorr; }

private:
    bool founded1 = false, founded2 = false, founded3 = false, founded4 = false, founded5 = false, founded6 = false,
         founded7 = false, founded8 = false, founded9 = false, founded10 = false;
};
