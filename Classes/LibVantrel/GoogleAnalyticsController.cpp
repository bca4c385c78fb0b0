#include "LibVantrel/GoogleAnalyticsController.h"

namespace Vantrel {

void GoogleAnalyticsController::sendEvent(const char* /*action*/, const char* /*category*/, const char* /*label*/,
                                          const char* /*value*/, const char* /*extra*/) {}

}  // namespace Vantrel
