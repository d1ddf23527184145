#pragma once
#include <string_view>

// Every key the game keeps in the settings store, named once; what each holds is said beside it.
namespace keys {

inline constexpr std::string_view kWhichLevel = "whichLevel";      // the highest open level
inline constexpr std::string_view kCoins = "coins";                // the coins, shared by every level
inline constexpr std::string_view kHowMany = "howMany";            // how often the menu has started
inline constexpr std::string_view kFirstTime = "firstTime";        // 1 once the consent card is answered
inline constexpr std::string_view kAdsConsent = "adsConsent";      // 1: ads may be personalised
inline constexpr std::string_view kRated = "rated";                // 1 when the rating card was accepted
inline constexpr std::string_view kYesClicked = "yesClicked";      // 1 when the share card was accepted
inline constexpr std::string_view kNoAds = "NoAds";                // 1: no interstitials
inline constexpr std::string_view kAllDone = "allDone";            // the levels finished when the all-done card closed
inline constexpr std::string_view kTutorialDone = "tutorialDone";  // 1 once level 1's lesson ended
inline constexpr std::string_view kSound = "sound";                // 0: muted; absent or 1: sound on
inline constexpr std::string_view kWordLists = "wordLists";        // the fingerprint of the pack the saves follow
// The player's choices on the settings card (AccessChoices).
inline constexpr std::string_view kReduceMotion = "reduceMotion";  // 1: less motion; absent: the device's wish
inline constexpr std::string_view kTapToSpell = "tapToSpell";      // 1: letters spelled by taps
inline constexpr std::string_view kHighContrast = "highContrast";  // 1: colours of high contrast
inline constexpr std::string_view kTextSize = "textSize";          // 0 normal, 1 large, 2 larger
inline constexpr std::string_view kHaptics = "haptics";            // 0: no buzz for a word played; absent or 1: a buzz

}  // namespace keys
