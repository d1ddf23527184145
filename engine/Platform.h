#pragma once
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/io/StorageHealth.h"
#include "engine/platform/Announcements.h"
#include "engine/timing/Calendar.h"
#include "engine/timing/Clock.h"

namespace eng {

class AdsPackage;
class AndroidBridge;
class AudioBackend;
class Haptics;
class ShareSheet;
class UrlOpener;

/// What the game reaches of the device it runs on, in one object the runtime owns and scripts reach
/// through their scene (Script::runtime().platform()). The composition root fills it: the desktop, the
/// headless runner and the tests each have one constructor of their own. The devices behind the
/// pointers belong to whoever filled it and outlive the runtime; an empty pointer is a device this
/// machine does not have, which is normal and handled where it is used.
struct Platform {
    /// Scaled game time; the frame loop advances it once a frame and nothing else reads a wall clock.
    Clock clock;
    /// The device's calendar date (the daily puzzle's), read from the wall clock unless fixed.
    Calendar calendar;

    struct Audio {
        AudioBackend* backend = nullptr;  // nullptr: no sound device; plays are still counted
        bool muted = false;               // the player's switch: a muted play sends nothing to the backend
    } audio;

    AdsPackage* ads = nullptr;          // nullptr: no ads are shown and none are asked for
    AndroidBridge* android = nullptr;   // nullptr: not on Android (no messaging apps to share to)
    UrlOpener* urls = nullptr;          // nullptr: opening a web address is logged instead
    ShareSheet* shares = nullptr;       // a share sheet outside Android (a browser's, the clipboard); nullptr: none
    Haptics* haptics = nullptr;         // the vibration motor; nullptr: the device has none

    /// What the game says happened, for a screen reader (the web page's live region).
    Announcements announcements;

    /// The device asks for less motion (the browser's prefers-reduced-motion): the default of the
    /// player's own choice until they make one.
    bool prefersReducedMotion = false;

    /// Where the game's log lines go (a default Log: standard error). Scripts write to it through their
    /// scene; the runtime hands it to its scene list and, with the fault hook, to every save it writes.
    Log log;
    /// Whether progress reaches lasting storage: the runtime reports its file saves here ("files"), a
    /// frontend its own storage (the web page's browser storage) under a name of its own; the game
    /// shows a note while any problem is set.
    StorageHealth storageHealth;
    /// Tests only: runs after each step of an atomic write (see WriteFaultHook); empty: none.
    WriteFaultHook writeFault;

    /// The log and the fault hook as the storage code takes them, for one call.
    Storage storage() const { return {.log = &log, .writeFault = &writeFault}; }
};

}  // namespace eng
