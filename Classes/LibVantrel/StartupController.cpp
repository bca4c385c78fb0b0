#include "LibVantrel/StartupController.h"

#include "LibVantrel/I18n.h"
#include "LibVantrel/Theme.h"
#include "core/Director.h"
#include "core/Log.h"
#include "platform/FileUtils.h"

namespace Vantrel {
namespace {
constexpr float DESIGN_WIDTH = 1920.0f;
constexpr float DESIGN_HEIGHT = 1080.0f;
constexpr const char* RULE = "--------------------------------------";  // 38 hyphens
}  // namespace

void StartupController::startup() {
    engine::log("%s", RULE);
    engine::log("Writable path is %s", engine::FileUtils::getInstance()->getWritablePath().c_str());
    engine::log("%s", RULE);
    setupResourceDirs();
    loadTheme();
    loadMessages();
}

void StartupController::setupResourceDirs() {
    engine::FileUtils::getInstance()->setSearchResolutionsOrder({"ttf", "audio", "hd", "hd/icons"});
    engine::Director::getInstance()->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT,
                                                             engine::ResolutionPolicy::FixedHeight);
}

void StartupController::loadTheme() { Theme::getInstance(nullptr); }

void StartupController::loadMessages() { I18n::getInstance(nullptr); }

}  // namespace Vantrel
