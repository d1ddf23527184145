#include "Scripts/CoinPurse.h"

#include <string>

#include "Scripts/SettingsKeys.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Text.h"

void CoinPurse::open(eng::SettingsStore& settings, eng::Text* label) {
    m_settings = &settings;
    m_label = label;
    m_coins = settings.has(keys::kCoins) ? settings.getInt(keys::kCoins) : 0;
    if (m_label) m_label->text = std::to_string(m_coins);
}

void CoinPurse::add(int coins) {
    m_coins = sum(m_coins, coins);
    keep();
}

bool CoinPurse::pay(int price) {
    if (m_coins < price) return false;
    m_coins -= price;
    keep();
    return true;
}

void CoinPurse::keep() {
    if (m_label) m_label->text = std::to_string(m_coins);
    if (m_settings) m_settings->setInt(keys::kCoins, m_coins);
}
