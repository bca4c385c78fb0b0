#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"

namespace tinyxml2 {
class XMLElement;
}

namespace Vantrel {

/// One of the maker's other games, as the other-games button and dialog show it: its title in
/// the player's language at loading time, its icon, its key and its web address. Every field
/// is absent until set; setting null or an empty text makes it absent again.
class Game : public engine::Ref {
public:
    /// A new empty game, autoreleased.
    static Game* create();
    /// A game from one entry of "other-games.xml": the icon, the key, the title looked up in the
    /// message table by "titleKey" and the address looked up in the URL dictionary by "urlKey".
    /// A missing icon, key or title key is reported as a failed check and left absent.
    static Game* createFromXmlElement(const tinyxml2::XMLElement* element);

    /// Null when absent. The title in the language of loading time; `currentTitle` follows a
    /// later change of language.
    const char* getGameTitle() const { return text(gameTitle); }
    /// The message key of the title, null when absent.
    const char* getTitleKey() const { return text(titleKey); }
    void setTitleKey(const char* value) { assign(titleKey, value); }
    /// The title in the language in use now (looked up by its key), else the loaded title.
    const char* currentTitle() const;
    const char* getIconSprite() const { return text(iconSprite); }
    const char* getKey() const { return text(key); }
    const char* getURL() const { return text(url); }
    void setGameTitle(const char* value) { assign(gameTitle, value); }
    void setIconSprite(const char* value) { assign(iconSprite, value); }
    void setKey(const char* value) { assign(key, value); }
    void setURL(const char* value) { assign(url, value); }

private:
    Game() = default;

    static const char* text(const std::optional<std::string>& field) { return field ? field->c_str() : nullptr; }
    static void assign(std::optional<std::string>& field, const char* value) {
        if (value == nullptr || *value == '\0') {
            field.reset();
        } else {
            field = value;
        }
    }

    std::optional<std::string> gameTitle;
    std::optional<std::string> titleKey;
    std::optional<std::string> iconSprite;
    std::optional<std::string> key;
    std::optional<std::string> url;
};

}  // namespace Vantrel
