#pragma once

namespace Vantrel {

/// Advertising. The banner is shown and hidden through the app's Java side; the interstitial
/// is not wired on this platform. Main thread only.
class AdController {
public:
    AdController() = delete;

    static void hideAds();
    static void showAds();
    /// Does nothing here: the game asks for one after a game, and this platform shows none.
    static void showInterstitialAd();
};

}  // namespace Vantrel
