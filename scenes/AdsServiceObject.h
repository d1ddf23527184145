#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

/// Builds the ads service's object ("MobileAdsService", a root): the service, a child with the
/// interstitial ad object and a child with the rewarded ad object, and binds the package's
/// initialisation notification and the rewarded ad's reward notification to the service. The menu
/// scene carries it, so it is there before any level; the copies built by later menu loads remove
/// themselves and leave the first service in charge.
eng::GameObject& addAdsServiceObject(eng::Scene& scene);
