#pragma once

namespace eng {
struct Platform;
}

namespace quillorn {

class FakeAndroid;
class RecordingUrlOpener;
class SimulatedAds;

/// The simulated devices among a platform object's, for the headless runner, the tests and the monkey
/// player to steer and read; nullptr for a device that is real or missing.
struct SimulatedDevices {
    SimulatedAds* ads = nullptr;
    FakeAndroid* android = nullptr;
    RecordingUrlOpener* urls = nullptr;
};
SimulatedDevices simulatedDevices(const eng::Platform& platform);

}  // namespace quillorn
