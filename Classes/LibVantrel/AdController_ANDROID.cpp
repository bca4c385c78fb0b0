/*
 * Turns each ad call into a static call by name on the main activity class.
 */
#include "LibVantrel/AdController_ANDROID.h"

#include "LibVantrel/JavaCall.h"
#include "LibVantrel/ToolkitConstants.h"

namespace Vantrel {
namespace {
// JNI signature: empty parentheses for no parameters, V for void; the Java methods must match it.
constexpr const char* NO_ARGUMENTS_NO_RESULT = "()V";
}

void AdController_ANDROID::hideAds() {
    callStaticVoidJavaMethod(MAIN_ACTIVITY_CLASS_PATH, "hideAd", NO_ARGUMENTS_NO_RESULT, {});
}

void AdController_ANDROID::showAds() {
    callStaticVoidJavaMethod(MAIN_ACTIVITY_CLASS_PATH, "showAd", NO_ARGUMENTS_NO_RESULT, {});
}

void AdController_ANDROID::showInterstitialAd() {
    callStaticVoidJavaMethod(MAIN_ACTIVITY_CLASS_PATH, "showInterstitialAd", NO_ARGUMENTS_NO_RESULT, {});
}

}  // namespace Vantrel
