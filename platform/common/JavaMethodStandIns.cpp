/*
 * Answers the game's calls to static Java methods with lambdas registered by class path, method
 * name and signature. A link passes a check of the argument count and then of the URL before it
 * reaches the launcher. A refused URL and a launcher that returns false both end in the
 * link-failed event, while a wrong argument count is only logged. The ad methods get empty bodies,
 * so a call to them finds a target and changes nothing.
 */
#include "JavaMethodStandIns.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"

#ifndef GRUBBIT_MAIN_ACTIVITY_CLASS_PATH
#error "GRUBBIT_MAIN_ACTIVITY_CLASS_PATH comes from the toolkit's build settings"
#endif

namespace {

constexpr const char* kUrlOpenerClass = "com/vantrel/UrlOpener";
constexpr const char* kStringArgument = "(Ljava/lang/String;)V";
constexpr const char* kNoArguments = "()V";

bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    if (text.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        // Only `text` is lowered, so `prefix` must be written in lower case. The cast matters
        // because tolower is undefined for negative values other than EOF.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

const char* JavaMethodStandIns::mainActivityClassPath() { return GRUBBIT_MAIN_ACTIVITY_CLASS_PATH; }

bool JavaMethodStandIns::isOpenableUrl(const std::string& url) {
    const bool web = (startsWithIgnoringCase(url, "http://") && url.size() > 7) ||
                     (startsWithIgnoringCase(url, "https://") && url.size() > 8);
    if (!web) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, so that bytes from 0x80 up are not taken for negative values below
        // 0x20.
        return byte <= 0x20 || byte == 0x7f;
    });
}

void JavaMethodStandIns::reportLinkFailed() {
    if (engine::Director* director = engine::Director::getExistingInstance()) {
        director->getEventDispatcher().dispatchCustomEvent(engine::Application::LINK_FAILED_EVENT);
    }
}

void JavaMethodStandIns::registerAll(UrlLauncher launcher) {
    engine::JavaBridge::registerStaticMethod(
        kUrlOpenerClass, "openWebURL", kStringArgument, [launcher](const std::vector<std::string>& args) {
            if (args.size() != 1) {
                engine::logMessage(engine::LogLevel::Error, "openWebURL: expected one URL, got %zu arguments",
                                   args.size());
                return;
            }
            const std::string& url = args.front();
            if (!isOpenableUrl(url)) {
                engine::logMessage(engine::LogLevel::Warning,
                                   "openWebURL: refused \"%s\": only http and https links are opened", url.c_str());
                reportLinkFailed();
                return;
            }
            engine::log("openWebURL: opening %s", url.c_str());
            // An empty launcher opens nothing and raises no event; only one that ran and returned
            // false does.
            if (launcher && !launcher(url)) reportLinkFailed();
        });
    for (const char* method : {"hideAd", "showAd", "showInterstitialAd"}) {
        engine::JavaBridge::registerStaticMethod(mainActivityClassPath(), method, kNoArguments,
                                                 [](const std::vector<std::string>&) {});
    }
}
