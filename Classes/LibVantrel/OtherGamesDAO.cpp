/*
 * Loads the catalogue of other games from an XML file on first access and answers lookups by
 * position or key. One instance holds the games in a map sorted by key, together with the period
 * at which icons change. Lookups return plain pointers that the map keeps alive, so they should
 * not be held across `destroyInstance` without a reference of their own.
 */
#include "LibVantrel/OtherGamesDAO.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "LibVantrel/Assert.h"
#include "LibVantrel/ToolkitConstants.h"
#include "LibVantrel/XmlFile.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace Vantrel {
namespace {

std::unique_ptr<OtherGamesDAO>& instance() {
    static std::unique_ptr<OtherGamesDAO> single;
    return single;
}

}  // namespace

OtherGamesDAO* OtherGamesDAO::getInstance() {
    if (!instance()) {
        // The instance is stored before it is filled, so a nested `getInstance` during loading
        // would find it instead of starting again.
        instance().reset(new OtherGamesDAO());
        instance()->populateAllGames();
    }
    return instance().get();
}

// The next `getInstance` reads the file anew.
void OtherGamesDAO::destroyInstance() { instance().reset(); }

void OtherGamesDAO::populateAllGames() {
    if (games) return;
    // Created before parsing, so a failed load leaves an empty catalogue that is not read again.
    games = std::make_unique<std::map<std::string, engine::RefPtr<Game>>>();

    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(OTHER_GAMES_XML_FILE);
    engine::log("More Apps XML full path is %s", fullPath.c_str());
    tinyxml2::XMLDocument document;
    const bool parsed = parseXmlFile(OTHER_GAMES_XML_FILE, document);
    VANTREL_ASSERT(parsed, "There was an error while reading More Apps XML file %s", OTHER_GAMES_XML_FILE);

    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr) {
        engine::log("Other games: %s has no root element; the catalogue stays empty", OTHER_GAMES_XML_FILE);
        return;
    }
    const char* refresh = root->Attribute("refreshFrequency");
    // The negated comparison also rejects NaN. `sscanf` may already have stored an unusable value
    // such as -5, which is why the default is assigned below.
    if (refresh == nullptr || std::sscanf(refresh, "%f", &frequency) != 1 || !(frequency > 0.0f)) {
        // Without a period the button would build a new icon every frame.
        engine::log("Other games: %s gives no usable refreshFrequency; the icons change every %g seconds",
                    OTHER_GAMES_XML_FILE, static_cast<double>(DEFAULT_REFRESH_FREQUENCY));
        frequency = DEFAULT_REFRESH_FREQUENCY;
    }

    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const char* key = entry->Attribute("key");
        // The running game is left out of its own list; entries without a key go on to the check
        // in `createFromXmlElement`.
        if (key != nullptr && std::strcmp(key, OWN_GAME_KEY) == 0) continue;
        Game* game = Game::createFromXmlElement(entry);
        // A later entry with the same key replaces the earlier one.
        (*games)[game->getKey() != nullptr ? game->getKey() : ""] = engine::RefPtr<Game>(game);
    }
}

int OtherGamesDAO::numberOfGames() const { return games ? static_cast<int>(games->size()) : 0; }

// Positions follow the sorted keys, not the file: entries "b", "a", "c" put "a" at position 0. The
// range check is needed because `std::next` must not step past the end.
Game* OtherGamesDAO::findGameByPosition(int position) const {
    if (!games || position < 0 || position >= numberOfGames()) return nullptr;
    return std::next(games->begin(), position)->second.get();
}

Game* OtherGamesDAO::findGameByKey(const char* key) const {
    // A null key must not reach `find`, which would build a string from it.
    if (key == nullptr || !games) return nullptr;
    const auto found = games->find(key);
    return found != games->end() ? found->second.get() : nullptr;
}

}  // namespace Vantrel
