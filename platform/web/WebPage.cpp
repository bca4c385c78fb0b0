#include "WebPage.h"

#include <emscripten.h>

#include "engine/core/Log.h"

// The page's side of each call is in site/loader.js; strings cross as data, never as script.
// The bodies are JavaScript, which clang-format would read as C++ (`!==` becomes `!= =`).
// clang-format off
EM_JS(void, grubbitPageShowFatalError, (const char* message), { Module.grubbitShowFatalError(UTF8ToString(message)); });
EM_JS(void, grubbitPageOpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, grubbitPageLog, (int level, const char* line), { Module.grubbitLog(level, UTF8ToString(line)); });
EM_JS(int, grubbitPageGamePackageLoaded, (), { return Module.grubbitGamePackageLoaded ? 1 : 0; });
EM_JS(void, grubbitPageShowWaiting, (int shown), { Module.grubbitShowWaitingForGamePackage(shown !== 0); });
// clang-format on

namespace WebPage {

void showFatalError(const std::string& message) { grubbitPageShowFatalError(message.c_str()); }

bool openInNewTab(const std::string& url) {
    // With "noopener" the browser answers null whether or not a tab opened: nothing to check.
    grubbitPageOpenInNewTab(url.c_str());
    return true;
}

void routeLogToConsole() {
    engine::setLogSink(
        [](engine::LogLevel level, const std::string& line) { grubbitPageLog(static_cast<int>(level), line.c_str()); });
}

bool isGamePackageLoaded() { return grubbitPageGamePackageLoaded() != 0; }

void showWaitingForGamePackage(bool waiting) { grubbitPageShowWaiting(waiting ? 1 : 0); }

}  // namespace WebPage
