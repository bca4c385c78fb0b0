/*
 * Prepares the process for its first scene by setting where files are found and how the screen is
 * measured, then creating the two shared tables. The order matters, because the tables are looked
 * up through the search paths set just before.
 */
#include "LibVantrel/StartupController.h"

#include "LibVantrel/I18n.h"
#include "LibVantrel/Theme.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace Vantrel {
namespace {
constexpr float DESIGN_WIDTH = 1920.0f;
constexpr float DESIGN_HEIGHT = 1080.0f;
// The layout holds from 4:3 to 20:9; other shapes show the nearest of the two with bars.
constexpr float NARROWEST_VISIBLE_WIDTH = DESIGN_HEIGHT * 4.0f / 3.0f;
// 1080 x 20 / 9 = 2400 units; the narrowest width above is 1080 x 4 / 3 = 1440.
constexpr float WIDEST_VISIBLE_WIDTH = DESIGN_HEIGHT * 20.0f / 9.0f;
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
    engine::Director::getInstance()->setVisibleWidthRange(NARROWEST_VISIBLE_WIDTH, WIDEST_VISIBLE_WIDTH);
}

// Called for its side effect: null selects the default file name, and the first call creates and
// fills the theme.
void StartupController::loadTheme() { Theme::getInstance(nullptr); }

void StartupController::loadMessages() { I18n::getInstance(nullptr); }

}  // namespace Vantrel
