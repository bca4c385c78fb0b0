#pragma once

namespace Vantrel {

/// Usage analytics. No analytics service is wired on this platform, so events go nowhere;
/// callers need no result. Main thread only.
class GoogleAnalyticsController {
public:
    GoogleAnalyticsController() = delete;

    /// Records one event. Callers pass category "UI", value "dispatch" and no extra (null).
    static void sendEvent(const char* action, const char* category, const char* label, const char* value,
                          const char* extra);
};

}  // namespace Vantrel
