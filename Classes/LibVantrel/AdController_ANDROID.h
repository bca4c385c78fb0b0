#pragma once

namespace Vantrel {

/// The app side of advertising: static methods ("()V") of the app's main activity, reached
/// through the engine's Java bridge. A method the app lacks makes the call a silent no-op (the
/// desktop's stand-ins do nothing). Main thread only.
class AdController_ANDROID {
public:
    AdController_ANDROID() = delete;

    /// "hideAd".
    static void hideAds();
    /// "showAd".
    static void showAds();
    /// "showInterstitialAd".
    static void showInterstitialAd();
};

}  // namespace Vantrel
