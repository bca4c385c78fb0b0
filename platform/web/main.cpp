// The browser program: reads what the page's address asked for, starts the host and hands the
// frame loop to the browser.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "WebHost.h"
#include "WebPage.h"
#include "engine/core/Log.h"

namespace {

std::unique_ptr<WebHost> host;  // lives as long as the page

void runFrame() { host->frame(); }

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    host->setBackground(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

// For bench/web/frame_times.mjs: the frame times recorded since the last call (then emptied).
extern "C" EMSCRIPTEN_KEEPALIVE const char* grubbitTakeFrameTimings() {
    static std::string json;
    if (!host) return "{}";
    json = host->getFrameTimings().toJson();
    host->getFrameTimings().clear();
    return json.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int grubbitRecordedFrames() {
    return host ? static_cast<int>(host->getFrameTimings().size()) : 0;
}

int main(int argc, char** argv) {
    WebPage::routeLogToConsole();
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<WebOptions> options = WebOptions::parse(args, &error);
    if (!options) {
        engine::logMessage(engine::LogLevel::Error, "Bad page address: %s", error.c_str());
        WebPage::showFatalError("This page address asks for something the game does not know: " + error);
        return 2;
    }
    host = std::make_unique<WebHost>(*options);
    if (!host->start()) return 1;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    // 0: at the display's rate, through requestAnimationFrame. main returns; the page goes on.
    emscripten_set_main_loop(runFrame, 0, EM_FALSE);
    return 0;
}
