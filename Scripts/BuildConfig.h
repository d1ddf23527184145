#pragma once
#include <string_view>

// The web pages the game links to, fixed when the game is built: the CMake cache variables of the
// same names (Scripts/CMakeLists.txt holds their defaults and checks they are HTTPS addresses).
#if !defined(QUILLORN_DEVELOPER_PAGE_URL) || !defined(QUILLORN_PRIVACY_PAGE_URL) || !defined(QUILLORN_OTHER_GAME_PAGE_URL)
#error "Build through CMake: the scripts target defines the QUILLORN_*_PAGE_URL addresses"
#endif

namespace buildconfig {

// Our developer page in the app store: the rating prompt opens it, the share message links to it.
inline constexpr std::string_view developerPageUrl = QUILLORN_DEVELOPER_PAGE_URL;
// The privacy policy, linked from the consent popup.
inline constexpr std::string_view privacyPageUrl = QUILLORN_PRIVACY_PAGE_URL;
// The store page of our other game, linked from a level popup.
inline constexpr std::string_view otherGamePageUrl = QUILLORN_OTHER_GAME_PAGE_URL;

}  // namespace buildconfig
