/*
 * Gives each toolkit test a known environment and puts the file settings back afterwards. SetUp
 * chooses headless SDL drivers, saves the FileUtils settings, moves the writable path to a
 * temporary directory and then sets language and random seed. Derived fixtures call it first and
 * override the search path afterwards; TearDown resets the singletons and restores what was saved.
 */
#include "ToolkitFixture.h"

#include <cstdlib>

#include "LibVantrel/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace {

// Locale codes of the device-language values; anything else reads as a language the game
// does not know.
const char* localeFor(int language) {
    // The position in this table is the device-language value, so the order must not change and
    // new entries belong at the end.
    static const char* const codes[] = {"en_GB", "zh_CN", "fr_FR", "it_IT", "de_DE", "es_ES", "nl_NL", "ru_RU",
                                        "ko_KR", "ja_JP", "hu_HU", "pt_PT", "ar_EG", "nb_NO", "pl_PL"};
    // With 15 entries the valid values are 0 to 14; -1 or 15 gives "xx_XX".
    if (language < 0 || language >= static_cast<int>(std::size(codes))) return "xx_XX";
    return codes[language];
}

}  // namespace

void ToolkitTest::SetUp() {
    // Headless whatever the runner passed on: no sound card, no display, no warning about the
    // runtime directory. Values already set are kept.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("XDG_RUNTIME_DIR", writable.path().c_str(), 0);
    EngineTest::SetUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Read before the lines below overwrite them, since TearDown restores exactly these three
    // values.
    savedSearchPaths_ = files->getSearchPaths();
    savedResolutionsOrder_ = files->getSearchResolutionsOrder();
    savedWritablePath_ = files->getWritablePath();
    files->setWritablePath(writable.path().string() + "/");
    files->setSearchResolutionsOrder({});
    useFixtureFolder(".");
    // Placed after the writable path has moved, because setStoredLanguage() flushes the settings
    // store.
    setStoredLanguage("");
    setDeviceLanguage(0);
    Vantrel::Random::setSeedOverride(20240601);
}

void ToolkitTest::TearDown() {
    testsupport::resetSingletons();
    // Fetched after resetSingletons(), so the saved values go into the instance that is current
    // from now on.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(savedSearchPaths_);
    files->setSearchResolutionsOrder(savedResolutionsOrder_);
    files->setWritablePath(savedWritablePath_);
    EngineTest::TearDown();
}

void ToolkitTest::useFixtureFolder(const std::string& folder) {
    useSearchPath(std::string(GRUBBIT_TEST_FIXTURES) + "/toolkit/" + folder + "/");
}

void ToolkitTest::useSearchPath(const std::string& directory) {
    // Replaces the whole list, so directories set earlier are no longer searched.
    engine::FileUtils::getInstance()->setSearchPaths({directory});
}

void ToolkitTest::setStoredLanguage(const std::string& code) {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    // An empty code deletes the key, which leaves no stored choice at all rather than an empty
    // one.
    if (code.empty()) {
        settings->deleteValueForKey("language");
    } else {
        settings->setStringForKey("language", code);
    }
    settings->flush();
}

void ToolkitTest::setDeviceLanguage(int language) {
    const std::string locale = std::string(localeFor(language)) + ".UTF-8";
    // LC_ALL overrides LC_MESSAGES, which overrides LANG, and GNU gettext looks at LANGUAGE first.
    // Setting all four keeps a value from the runner's environment from winning; the final 1
    // overwrites existing values, unlike the 0 used in SetUp.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) ::setenv(variable, locale.c_str(), 1);
}
