/*
 * Forwards a URL to a static Java method that takes one string, and does nothing when the URL is
 * null.
 */
#include "LibVantrel/URLOpener_ANDROID.h"

#include "LibVantrel/JavaCall.h"
#include "LibVantrel/ToolkitConstants.h"

namespace Vantrel {

const char* URLOpener_ANDROID::getPlatform() { return PLATFORM_NAME; }

void URLOpener_ANDROID::openUrl(const char* url) {
    if (url == nullptr) return;
    callStaticVoidJavaMethod(URL_OPENER_CLASS_PATH, "openWebURL", "(Ljava/lang/String;)V", {url});
}

}  // namespace Vantrel
