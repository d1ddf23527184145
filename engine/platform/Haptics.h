#pragma once

namespace eng {

/// A short buzz of the device, felt as a word is played.
enum class Buzz : int { Found, Wrong };

/// The device's vibration motor: the browser's navigator.vibrate on the web. On Android the system's
/// vibrator, reached through the phone's bridge (eng::AndroidBridge), would fill the same slot with a
/// maker of its own. The game checks the player's `haptics` choice before any buzz reaches it.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void buzz(Buzz kind) = 0;
};

}  // namespace eng
