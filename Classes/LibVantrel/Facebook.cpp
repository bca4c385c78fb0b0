/*
 * Reports sharing as unsupported and ignores share requests, through one function-local static
 * object built by the first getInstance call.
 */
#include "LibVantrel/Facebook.h"

namespace Vantrel {

Facebook* Facebook::getInstance() {
    static Facebook instance;
    return &instance;
}

bool Facebook::isFacebookSupported() const { return false; }

void Facebook::shareScreenshot(const char* /*text1*/, const char* /*text2*/, const char* /*text3*/,
                               const char* /*link*/, const char* /*imagePath*/) {}

}  // namespace Vantrel
