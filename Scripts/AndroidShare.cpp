#include "Scripts/AndroidShare.h"

#include "engine/android/AndroidBridge.h"
#include "engine/io/Log.h"

namespace androidshare {

bool installed(eng::AndroidBridge& android, std::string_view package, const eng::Log& log) {
    try {
        eng::JavaValue::Object packageManager = android.hostActivity()->call("getPackageManager").asObject();
        eng::JavaValue::Object list = packageManager->call("getInstalledPackages", {1}).asObject();
        const int n = list->call("size").asInt();
        if (n < 1) return false;
        for (int i = 0; i < n; ++i) {
            eng::JavaValue::Object record = list->call("get", {i}).asObject();
            if (record->field("packageName").asString() == package) return true;
        }
    } catch (const eng::JavaError& e) {
        log.write(std::string("Could not list the installed apps: ") + e.what());
    }
    return false;
}

void send(eng::AndroidBridge& android, const std::string& text, const std::string& package, const std::string& title,
          const eng::Log& log) {
    try {
        std::shared_ptr<eng::JavaClass> intentClass = android.findClass("android.content.Intent");
        eng::JavaValue::Object intent = intentClass->newInstance();
        intent->call("setAction", {intentClass->staticField("ACTION_SEND")});
        intent->call("setType", {"text/plain"});
        intent->call("putExtra", {intentClass->staticField("EXTRA_SUBJECT"), "Quillorn"});
        intent->call("putExtra", {intentClass->staticField("EXTRA_TEXT"), text});
        if (!package.empty()) intent->call("setPackage", {package});
        eng::JavaValue::Object activity = android.hostActivity();
        eng::JavaValue chooser = intentClass->callStatic("createChooser", {intent, title});
        activity->call("startActivity", {chooser});
    } catch (const eng::JavaError& e) {
        log.write(std::string("Could not share: ") + e.what());
    }
}

}  // namespace androidshare
