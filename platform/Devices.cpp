#include "platform/Devices.h"

namespace quillorn {

Devices&& Devices::handOut() && {
    platform.ads = ads.get();
    platform.android = android.get();
    platform.urls = urls.get();
    platform.shares = shares.get();
    platform.haptics = haptics.get();
    return std::move(*this);
}

}  // namespace quillorn
