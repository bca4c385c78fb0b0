/*
 * Builds game records from XML attributes, resolving title and address through lookup tables, and
 * translates the title again on request.
 */
#include "LibVantrel/OtherGame.h"

#include <tinyxml2.h>

#include "LibVantrel/Assert.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/URLOpener.h"

namespace Vantrel {

// The caller has to retain the game to keep it beyond the autorelease.
Game* Game::create() {
    auto* game = new Game();
    game->autorelease();
    return game;
}

Game* Game::createFromXmlElement(const tinyxml2::XMLElement* element) {
    const char* iconSprite = element != nullptr ? element->Attribute("iconSprite") : nullptr;
    const char* key = element != nullptr ? element->Attribute("key") : nullptr;
    const char* titleKey = element != nullptr ? element->Attribute("titleKey") : nullptr;
    const char* urlKey = element != nullptr ? element->Attribute("urlKey") : nullptr;
    // A null element ends up here too, with all attributes null. The address is not checked, since
    // a game may have none.
    VANTREL_ASSERT(iconSprite != nullptr && key != nullptr && titleKey != nullptr,
                   "Icon sprite, Key and Title must be non null. Please check the other-games.xml file");

    Game* game = Game::create();
    // The setters copy the text, so the game may outlive the XML document that owns the
    // attributes.
    game->setIconSprite(iconSprite);
    game->setKey(key);
    game->setURL(urlKey != nullptr ? URLOpener::getUrlFromUrlsDictionaryWithKey(urlKey) : nullptr);
    game->setGameTitle(titleKey != nullptr ? I18n::getInstance()->t(titleKey) : nullptr);
    game->setTitleKey(titleKey);
    return game;
}

const char* Game::currentTitle() const {
    // The catalogue lives as long as the program, the language may change meanwhile.
    const char* translated = titleKey ? I18n::getInstance()->t(titleKey->c_str()) : nullptr;
    // The loaded title serves when there is no key or no translation.
    return translated != nullptr ? translated : getGameTitle();
}

}  // namespace Vantrel
