#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/AndroidBridge.h"

namespace quillorn {

/// A simulated phone behind the Android bridge, for tests and the headless runner. It knows the
/// host activity, its package manager with a settable list of installed apps, and the Intent class
/// with its share chooser. Starting a chooser around a plain-text ACTION_SEND intent aimed at an
/// installed app counts as one hand-off, read back from the intent objects the caller built.
class FakeAndroid : public eng::AndroidBridge {
public:
    struct Share {
        std::string package;  // the package the intent was restricted to
        std::string subject;  // EXTRA_SUBJECT
        std::string text;     // EXTRA_TEXT
        std::string title;    // the chooser's title; empty when no chooser was used
    };

    FakeAndroid();
    ~FakeAndroid() override;

    void setInstalled(std::vector<std::string> packages);
    const std::vector<std::string>& installed() const;
    const std::vector<Share>& shares() const;
    /// The flags of every getInstalledPackages call, in order.
    const std::vector<int>& packageQueries() const;

    std::shared_ptr<eng::JavaObject> hostActivity() override;
    std::shared_ptr<eng::JavaClass> findClass(std::string_view dottedName) override;

    struct State;

private:
    // Shared with the handles given out, so a handle kept past the device never dangles.
    std::shared_ptr<State> m_state;
};

}  // namespace quillorn
