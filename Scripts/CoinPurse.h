#pragma once
#include <climits>

namespace eng {
class SettingsStore;
class Text;
}  // namespace eng

/// The player's coins as a level holds them: the count, shown on the top bar's label and set in the
/// settings store ("coins") at every change. A count near the largest integer stays there instead of
/// wrapping to a negative one.
class CoinPurse {
public:
    /// Reads the stored count (0 when none) and shows it.
    void open(eng::SettingsStore& settings, eng::Text* label);
    int count() const { return m_coins; }
    void add(int coins);
    /// Pays `price` when the purse holds it; false, and nothing paid, when it does not.
    bool pay(int price);

    static int sum(int have, int earned) { return have > INT_MAX - earned ? INT_MAX : have + earned; }

private:
    void keep();

    eng::SettingsStore* m_settings = nullptr;
    eng::Text* m_label = nullptr;
    int m_coins = 0;
};
