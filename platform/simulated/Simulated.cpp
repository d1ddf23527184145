#include "platform/simulated/Simulated.h"

#include "engine/Platform.h"
#include "platform/simulated/FakeAndroid.h"
#include "platform/simulated/RecordingUrlOpener.h"
#include "platform/simulated/SimulatedAds.h"

namespace quillorn {

SimulatedDevices simulatedDevices(const eng::Platform& platform) {
    return {.ads = dynamic_cast<SimulatedAds*>(platform.ads),
            .android = dynamic_cast<FakeAndroid*>(platform.android),
            .urls = dynamic_cast<RecordingUrlOpener*>(platform.urls)};
}

}  // namespace quillorn
