#pragma once
#include <string>
#include <string_view>

namespace eng {
class AndroidBridge;
class Log;
}  // namespace eng

// A text message handed to another app on Android, the one road for the menu's share prompt and the
// daily puzzle's result: the share intent (ACTION_SEND, text/plain, subject "Quillorn") wrapped in the
// system's chooser. A Java error is logged and ends the share; nothing is said to the player.
namespace androidshare {

/// Whether the phone has the app `package`: its package manager's list of installed packages (flags 1).
bool installed(eng::AndroidBridge& android, std::string_view package, const eng::Log& log);
/// Starts the chooser titled `title` on the message, restricted to `package` unless that is empty.
void send(eng::AndroidBridge& android, const std::string& text, const std::string& package, const std::string& title,
          const eng::Log& log);

}  // namespace androidshare
