#include "platform/simulated/FakeAndroid.h"

#include <algorithm>
#include <map>

namespace quillorn {

using eng::JavaArgs;
using eng::JavaError;
using eng::JavaObject;
using eng::JavaValue;

namespace {

// The values Android gives these constants.
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
constexpr const char* kExtraText = "android.intent.extra.TEXT";
constexpr const char* kExtraIntent = "android.intent.extra.INTENT";
constexpr const char* kExtraTitle = "android.intent.extra.TITLE";

[[noreturn]] void noSuch(std::string_view what, std::string_view name, std::string_view owner) {
    throw JavaError("java.lang.NoSuch" + std::string(what) + "Error: " + std::string(name) + " in " + std::string(owner));
}

void expectArgs(const JavaArgs& args, std::size_t n, std::string_view method) {
    if (args.size() != n)
        throw JavaError(std::string(method) + " takes " + std::to_string(n) + " argument(s), got " + std::to_string(args.size()));
}

class Intent : public JavaObject {
public:
    std::string action;
    std::string type;
    std::string package;
    std::map<std::string, JavaValue, std::less<>> extras;

    JavaValue call(std::string_view method, const JavaArgs& args) override {
        // The setters return the intent itself, as Android's do.
        if (method == "setAction") return set(action, args, method);
        if (method == "setType") return set(type, args, method);
        if (method == "setPackage") return set(package, args, method);
        if (method == "putExtra") {
            expectArgs(args, 2, method);
            extras[args[0].asString()] = args[1];
            return self();
        }
        noSuch("Method", method, "android.content.Intent");
    }
    JavaValue field(std::string_view name) override { noSuch("Field", name, "android.content.Intent"); }

    std::string extraText(std::string_view key) const {
        auto it = extras.find(key);
        return it != extras.end() && it->second.isString() ? it->second.asString() : std::string();
    }
    std::weak_ptr<Intent> me;

private:
    JavaValue set(std::string& slot, const JavaArgs& args, std::string_view method) {
        expectArgs(args, 1, method);
        slot = args[0].asString();
        return self();
    }
    JavaValue self() { return JavaValue(std::static_pointer_cast<JavaObject>(me.lock())); }
};

std::shared_ptr<Intent> makeIntent() {
    auto intent = std::make_shared<Intent>();
    intent->me = intent;
    return intent;
}

class PackageInfo : public JavaObject {
public:
    explicit PackageInfo(std::string name) : m_name(std::move(name)) {}
    JavaValue call(std::string_view method, const JavaArgs&) override { noSuch("Method", method, "android.content.pm.PackageInfo"); }
    JavaValue field(std::string_view name) override {
        if (name == "packageName") return m_name;
        noSuch("Field", name, "android.content.pm.PackageInfo");
    }

private:
    std::string m_name;
};

class PackageList : public JavaObject {
public:
    explicit PackageList(std::vector<std::string> names) : m_names(std::move(names)) {}
    JavaValue call(std::string_view method, const JavaArgs& args) override {
        if (method == "size") {
            expectArgs(args, 0, method);
            return static_cast<int>(m_names.size());
        }
        if (method == "get") {
            expectArgs(args, 1, method);
            const int i = args[0].asInt();
            if (i < 0 || i >= static_cast<int>(m_names.size()))
                throw JavaError("java.lang.IndexOutOfBoundsException: index " + std::to_string(i));
            return std::shared_ptr<JavaObject>(std::make_shared<PackageInfo>(m_names[static_cast<std::size_t>(i)]));
        }
        noSuch("Method", method, "java.util.List");
    }
    JavaValue field(std::string_view name) override { noSuch("Field", name, "java.util.List"); }

private:
    std::vector<std::string> m_names;
};

}  // namespace

struct FakeAndroid::State {
    std::vector<std::string> installed;
    std::vector<Share> shares;
    std::vector<int> packageQueries;

    bool isInstalled(const std::string& package) const {
        return std::find(installed.begin(), installed.end(), package) != installed.end();
    }

    // What a phone does with startActivity: a chooser around a text share offers the apps that take
    // it; restricted to one installed app, that app receives it. Anything else reaches no app.
    void start(const Intent& intent) {
        const Intent* target = &intent;
        std::string title;
        if (intent.action == kActionChooser) {
            auto inner = intent.extras.find(kExtraIntent);
            if (inner == intent.extras.end() || !inner->second.isObject())
                throw JavaError("android.content.ActivityNotFoundException: a chooser without an intent");
            target = dynamic_cast<const Intent*>(inner->second.asObject().get());
            if (!target) throw JavaError("java.lang.ClassCastException: the chooser's extra is not an Intent");
            title = intent.extraText(kExtraTitle);
        }
        if (target->action != kActionSend || target->type != "text/plain" || !isInstalled(target->package)) return;
        shares.push_back({target->package, target->extraText(kExtraSubject), target->extraText(kExtraText), title});
    }
};

namespace {

class PackageManager : public JavaObject {
public:
    explicit PackageManager(std::shared_ptr<FakeAndroid::State> state) : m_state(std::move(state)) {}
    JavaValue call(std::string_view method, const JavaArgs& args) override {
        if (method == "getInstalledPackages") {
            expectArgs(args, 1, method);
            m_state->packageQueries.push_back(args[0].asInt());
            return std::shared_ptr<JavaObject>(std::make_shared<PackageList>(m_state->installed));
        }
        noSuch("Method", method, "android.content.pm.PackageManager");
    }
    JavaValue field(std::string_view name) override { noSuch("Field", name, "android.content.pm.PackageManager"); }

private:
    std::shared_ptr<FakeAndroid::State> m_state;
};

class Activity : public JavaObject {
public:
    explicit Activity(std::shared_ptr<FakeAndroid::State> state) : m_state(std::move(state)) {}
    JavaValue call(std::string_view method, const JavaArgs& args) override {
        if (method == "getPackageManager") {
            expectArgs(args, 0, method);
            return std::shared_ptr<JavaObject>(std::make_shared<PackageManager>(m_state));
        }
        if (method == "startActivity") {
            expectArgs(args, 1, method);
            const auto* intent = dynamic_cast<const Intent*>(args[0].asObject().get());
            if (!intent) throw JavaError("java.lang.ClassCastException: startActivity needs an Intent");
            m_state->start(*intent);
            return {};
        }
        noSuch("Method", method, "android.app.Activity");
    }
    JavaValue field(std::string_view name) override { noSuch("Field", name, "android.app.Activity"); }

private:
    std::shared_ptr<FakeAndroid::State> m_state;
};

class IntentClass : public eng::JavaClass {
public:
    JavaValue staticField(std::string_view name) override {
        static const std::map<std::string, std::string, std::less<>> kFields = {
            {"ACTION_SEND", kActionSend},     {"ACTION_CHOOSER", kActionChooser}, {"EXTRA_SUBJECT", kExtraSubject},
            {"EXTRA_TEXT", kExtraText},       {"EXTRA_INTENT", kExtraIntent},     {"EXTRA_TITLE", kExtraTitle}};
        auto it = kFields.find(name);
        if (it == kFields.end()) noSuch("Field", name, "android.content.Intent");
        return it->second;
    }
    JavaValue callStatic(std::string_view method, const JavaArgs& args) override {
        if (method == "createChooser") {
            expectArgs(args, 2, method);
            if (!dynamic_cast<const Intent*>(args[0].asObject().get()))
                throw JavaError("java.lang.ClassCastException: createChooser needs an Intent");
            std::shared_ptr<Intent> chooser = makeIntent();
            chooser->action = kActionChooser;
            chooser->extras[kExtraIntent] = args[0];
            chooser->extras[kExtraTitle] = args[1].asString();
            return std::shared_ptr<JavaObject>(chooser);
        }
        noSuch("Method", method, "android.content.Intent");
    }
    std::shared_ptr<JavaObject> newInstance(const JavaArgs& args) override {
        expectArgs(args, 0, "Intent()");
        return makeIntent();
    }
};

}  // namespace

FakeAndroid::FakeAndroid() : m_state(std::make_shared<State>()) {}
FakeAndroid::~FakeAndroid() = default;

void FakeAndroid::setInstalled(std::vector<std::string> packages) { m_state->installed = std::move(packages); }
const std::vector<std::string>& FakeAndroid::installed() const { return m_state->installed; }
const std::vector<FakeAndroid::Share>& FakeAndroid::shares() const { return m_state->shares; }
const std::vector<int>& FakeAndroid::packageQueries() const { return m_state->packageQueries; }

std::shared_ptr<JavaObject> FakeAndroid::hostActivity() { return std::make_shared<Activity>(m_state); }

std::shared_ptr<eng::JavaClass> FakeAndroid::findClass(std::string_view dottedName) {
    if (dottedName == "android.content.Intent") return std::make_shared<IntentClass>();
    throw JavaError("java.lang.ClassNotFoundException: " + std::string(dottedName));
}

}  // namespace quillorn
