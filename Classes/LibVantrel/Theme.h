#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "LibVantrel/FontStyle.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

namespace tinyxml2 {
class XMLElement;
}

namespace engine {
class Label;
}

namespace Vantrel {

/// The font styles of every label, read once from "theme.xml". One theme for the process,
/// created on first use and never destroyed. Main thread only.
class Theme {
public:
    /// The single theme; the first call creates it and loads `fileName` (null: "theme.xml").
    /// Later calls ignore the argument.
    static Theme* getInstance(const char* fileName = nullptr);

    /// Replaces the styles with those of `fileName` (null: "theme.xml"). A file that cannot be
    /// parsed is reported as a failed check and whatever parsed is kept. Returns true always.
    bool init(const char* fileName);
    void loadAllFontStyles(const tinyxml2::XMLElement* root);
    void loadOneFontStyle(const tinyxml2::XMLElement* fontElement);
    void loadTtfFontStyle(FontStyle* style, const tinyxml2::XMLElement* ttfElement);
    void loadSystemFontStyle(FontStyle* style, const tinyxml2::XMLElement* systemElement);
    void loadFontOutline(TTFFontStyle* ttf, const tinyxml2::XMLElement* outlineElement);
    void loadFontGlow(TTFFontStyle* ttf, const tinyxml2::XMLElement* glowElement);
    void loadFontShadow(TTFFontStyle* ttf, const tinyxml2::XMLElement* shadowElement);

    /// "rgb R G B"; null or empty gives white. Each number keeps its low eight bits.
    static engine::Color3B parseColor3B(const char* text);
    /// "rgba R G B A"; null or empty gives opaque black.
    static engine::Color4B parseColor4B(const char* text);
    /// "size W H"; null or empty gives 0 x 0.
    static engine::Size parseSize(const char* text);

    /// The style of `key`, or null when the theme has none.
    FontStyle* getFontStyle(const std::string& key) const;

    /// A new label (autoreleased; the caller places and adds it) showing `text` in the style
    /// `key`: the system font when the style has only a system part or the user's language is
    /// written in a non-Latin script, the TrueType font with its effects otherwise. Null when
    /// the style is unknown or lacks the part needed.
    engine::Label* labelWithFontStyleKey(const std::string& key, const std::string& text) const;
    /// The same; `text` must not be null.
    engine::Label* labelWithFontStyleKey(const std::string& key, const char* text) const;

private:
    Theme() = default;

    using StyleMap = std::unordered_map<std::string, engine::RefPtr<FontStyle>>;
    std::unique_ptr<StyleMap> styles_;
};

}  // namespace Vantrel
