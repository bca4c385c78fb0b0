/*
 * Passes the banner calls straight to the Android bridge class; the interstitial call ends here.
 */
#include "LibVantrel/AdController.h"

#include "LibVantrel/AdController_ANDROID.h"

namespace Vantrel {

void AdController::hideAds() { AdController_ANDROID::hideAds(); }

void AdController::showAds() { AdController_ANDROID::showAds(); }

void AdController::showInterstitialAd() {}

}  // namespace Vantrel
