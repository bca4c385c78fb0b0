/*
 * Reads font styles from an XML file into a map by key and builds text labels from them. The first
 * `getInstance` call parses the file, and the load methods go down the tree from font to its
 * TrueType and system parts and then to the effects. Missing attributes fall back to defaults on
 * the way. After that the label methods look up a style and choose the TrueType or the system part
 * according to the user's language.
 */
#include "LibVantrel/Theme.h"

#include <tinyxml2.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "LibVantrel/Assert.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/ToolkitConstants.h"
#include "LibVantrel/XmlFile.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Label.h"

namespace Vantrel {
namespace {

constexpr float DEFAULT_FONT_SIZE = 12.0f;
constexpr float DEFAULT_OUTLINE_SIZE = 5.0f;
constexpr int DEFAULT_BLUR_RADIUS = 1;
// The name a system part gets when the file gives none.
constexpr const char* DEFAULT_SYSTEM_FONT = "Arial";

// Colour components wrap to their low eight bits: 256 gives 0, -1 gives 255.
std::uint8_t lowByte(int value) { return static_cast<std::uint8_t>(value & 0xff); }

// Falls back when the attribute is absent or does not start with a number. Text after the number
// is ignored: "12px" gives 12.
float floatAttribute(const tinyxml2::XMLElement* element, const char* name, float fallback) {
    const char* text = element->Attribute(name);
    float value = 0.0f;
    if (text == nullptr || std::sscanf(text, "%f", &value) != 1) return fallback;
    return value;
}

// Reads like the float version but stops at a decimal point: "3.7" gives 3.
int intAttribute(const tinyxml2::XMLElement* element, const char* name, int fallback) {
    const char* text = element->Attribute(name);
    int value = 0;
    if (text == nullptr || std::sscanf(text, "%d", &value) != 1) return fallback;
    return value;
}

}  // namespace

// Only the first call's `fileName` counts; later calls return the same theme whatever they pass.
// The object is kept until the process ends.
Theme* Theme::getInstance(const char* fileName) {
    static Theme* instance = nullptr;
    if (instance == nullptr) {
        instance = new Theme();
        instance->init(fileName);
    }
    return instance;
}

bool Theme::init(const char* fileName) {
    const std::string name = fileName != nullptr ? fileName : THEME_XML_FILE;
    // Made before the file is read, so the load methods below can store into it.
    styles_ = std::make_unique<StyleMap>();

    // Logged before parsing, so the path is already in the log if reading fails.
    engine::log("Theme XML full path is %s", engine::FileUtils::getInstance()->fullPathForFilename(name).c_str());
    tinyxml2::XMLDocument document;
    const bool parsed = parseXmlFile(name, document);
    VANTREL_ASSERT(parsed, "There was an error while reading theme XML file %s", name.c_str());

    loadAllFontStyles(document.RootElement());
    return true;
}

void Theme::loadAllFontStyles(const tinyxml2::XMLElement* root) {
    // A document without a root element leaves the theme with no styles; each label then takes the
    // fallback in `labelWithFontStyleKey`.
    if (root == nullptr) return;
    for (const tinyxml2::XMLElement* font = root->FirstChildElement("font"); font != nullptr;
         font = font->NextSiblingElement("font")) {
        loadOneFontStyle(font);
    }
}

// Both parts are optional, and the label code copes with either one missing. When two elements
// share a key, the later one replaces the earlier.
void Theme::loadOneFontStyle(const tinyxml2::XMLElement* fontElement) {
    const char* key = fontElement->Attribute("key");
    if (key == nullptr) return;  // a style nobody can ask for

    FontStyle* style = FontStyle::create();
    style->setKey(key);
    style->setSize(floatAttribute(fontElement, "size", DEFAULT_FONT_SIZE));
    if (const tinyxml2::XMLElement* ttf = fontElement->FirstChildElement("ttf")) loadTtfFontStyle(style, ttf);
    if (const tinyxml2::XMLElement* system = fontElement->FirstChildElement("system")) {
        loadSystemFontStyle(style, system);
    }
    (*styles_)[key] = style;
}

// Without a name the style keeps its initial "Arial". The colour is set in every case, so a
// missing one turns the initial black into the white that `parseColor3B` returns for no text.
void Theme::loadTtfFontStyle(FontStyle* style, const tinyxml2::XMLElement* ttfElement) {
    TTFFontStyle* ttf = TTFFontStyle::create();
    if (const char* name = ttfElement->Attribute("name")) ttf->setName(name);
    ttf->setColor(parseColor3B(ttfElement->Attribute("color")));
    if (const tinyxml2::XMLElement* outline = ttfElement->FirstChildElement("outline")) loadFontOutline(ttf, outline);
    if (const tinyxml2::XMLElement* glow = ttfElement->FirstChildElement("glow")) loadFontGlow(ttf, glow);
    if (const tinyxml2::XMLElement* shadow = ttfElement->FirstChildElement("shadow")) loadFontShadow(ttf, shadow);
    style->setTtfFontStyle(ttf);
}

// Name and colour follow the same defaults as the TrueType part: "Arial" and white.
void Theme::loadSystemFontStyle(FontStyle* style, const tinyxml2::XMLElement* systemElement) {
    SystemFontStyle* system = SystemFontStyle::create();
    if (const char* name = systemElement->Attribute("name")) system->setName(name);
    system->setColor(parseColor3B(systemElement->Attribute("color")));
    style->setSystemFontStyle(system);
}

// An outline without attributes is 5 units wide and opaque black.
void Theme::loadFontOutline(TTFFontStyle* ttf, const tinyxml2::XMLElement* outlineElement) {
    FontOutline* outline = FontOutline::create();
    outline->setSize(floatAttribute(outlineElement, "size", DEFAULT_OUTLINE_SIZE));
    outline->setColor(parseColor4B(outlineElement->Attribute("color")));
    ttf->setOutline(outline);
}

void Theme::loadFontGlow(TTFFontStyle* ttf, const tinyxml2::XMLElement* glowElement) {
    FontGlow* glow = FontGlow::create();
    glow->setColor(parseColor4B(glowElement->Attribute("color")));
    ttf->setGlow(glow);
}

// A shadow without attributes is opaque black, has no offset and a blur radius of 1.
void Theme::loadFontShadow(TTFFontStyle* ttf, const tinyxml2::XMLElement* shadowElement) {
    FontShadow* shadow = FontShadow::create();
    shadow->setColor(parseColor4B(shadowElement->Attribute("color")));
    shadow->setOffset(parseSize(shadowElement->Attribute("offset")));
    shadow->setBlurRadius(intAttribute(shadowElement, "blur-radius", DEFAULT_BLUR_RADIUS));
    ttf->setShadow(shadow);
}

// No text means white. "rgb 255 128 0" gives those three values, while "rgb 300 -1 7" wraps to 44,
// 255 and 7.
engine::Color3B Theme::parseColor3B(const char* text) {
    if (text == nullptr || *text == '\0') return engine::Color3B{255, 255, 255};
    VANTREL_ASSERT(std::strstr(text, "rgba") == nullptr,
                   "RGBA(WITH alpha) string passed when RGB (NO alpha) color expected!");
    // Components the pattern does not reach stay 0.
    int r = 0, g = 0, b = 0;
    std::sscanf(text, "rgb %d %d %d", &r, &g, &b);
    return engine::Color3B{lowByte(r), lowByte(g), lowByte(b)};
}

// No text means opaque black. Once there is text, though, alpha starts at 0 like the rest, so
// "rgba 10 20 30" without a fourth number is fully transparent.
engine::Color4B Theme::parseColor4B(const char* text) {
    if (text == nullptr || *text == '\0') return engine::Color4B{0, 0, 0, 255};
    // The space in the pattern matters: "rgba 1 2 3 4" contains "rgb" but not "rgb ", so only the
    // form without alpha is caught.
    VANTREL_ASSERT(std::strstr(text, "rgb ") == nullptr,
                   "RGB(NO alpha) string passed when RGBA (WITH alpha) color expected!");
    int r = 0, g = 0, b = 0, a = 0;
    std::sscanf(text, "rgba %d %d %d %d", &r, &g, &b, &a);
    return engine::Color4B{lowByte(r), lowByte(g), lowByte(b), lowByte(a)};
}

// "size 3 -4" gives width 3 and height -4. A number that is missing or unreadable leaves its side
// at 0.
engine::Size Theme::parseSize(const char* text) {
    if (text == nullptr || *text == '\0') return engine::Size{0.0f, 0.0f};
    float width = 0.0f, height = 0.0f;
    std::sscanf(text, "size %f %f", &width, &height);
    return engine::Size{width, height};
}

// Null for an unknown key. The map keeps its reference to the style, so the caller must not
// release the returned pointer.
FontStyle* Theme::getFontStyle(const std::string& key) const {
    if (!styles_) return nullptr;
    const auto found = styles_->find(key);
    return found != styles_->end() ? found->second.get() : nullptr;
}

// Turns null into an empty string, which `std::string` cannot be built from directly, and leaves
// the rest to the other overload.
engine::Label* Theme::labelWithFontStyleKey(const std::string& key, const char* text) const {
    return labelWithFontStyleKey(key, std::string(text != nullptr ? text : ""));
}

// Tries three cases in order: an unknown key gives a plain 12-point label, a style without a
// TrueType part or a non-Latin language gives a system font label, and the rest get the TrueType
// font with its effects.
engine::Label* Theme::labelWithFontStyleKey(const std::string& key, const std::string& text) const {
    const FontStyle* style = getFontStyle(key);
    if (style == nullptr) {
        // A label is still made so that the screen builds; the missing style is the file's fault.
        engine::logMessage(engine::LogLevel::Error,
                           "Theme: no font style \"%s\" in theme.xml; add a <font key=\"%s\"> element. Using a "
                           "12-point system font.",
                           key.c_str(), key.c_str());
        return engine::Label::createWithSystemFont(text, DEFAULT_SYSTEM_FONT, DEFAULT_FONT_SIZE);
    }

    const SystemFontStyle* system = style->getSystemFontStyle();
    const TTFFontStyle* ttf = style->getTtfFontStyle();
    // Asked again for each label, so one made after a language change follows the new language;
    // labels already made are not touched.
    const bool nonLatin = I18n::isNonLatinAlphabet(I18n::getUserLanguage());

    // The language outweighs the style: even a complete TrueType part is passed over for a
    // non-Latin alphabet.
    if (ttf == nullptr || nonLatin) {
        if (system == nullptr) {
            engine::logMessage(engine::LogLevel::Error,
                               "Theme: font style \"%s\" has no <system> part, which non-Latin languages need; add "
                               "one in theme.xml. Using the platform's default font.",
                               key.c_str());
        }
        const std::string name = system != nullptr ? system->getName() : DEFAULT_SYSTEM_FONT;
        // The colour comes from the system part, else from the TrueType part, else it is white. A
        // style with only a red TrueType part thus still gives red text in a non-Latin language.
        const engine::Color3B color = system != nullptr ? system->getColor()
                                      : ttf != nullptr  ? ttf->getColor()
                                                        : engine::Color3B{255, 255, 255};
        engine::Label* label = engine::Label::createWithSystemFont(
            text, name, style->getSize(), engine::Size{}, engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        // System fonts are drawn plain: the TrueType part's effects do not carry over.
        label->setColor(color);
        return label;
    }

    engine::Label* label = engine::Label::createWithTTF(text, ttf->getName(), style->getSize(), engine::Size{},
                                                        engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    label->setColor(ttf->getColor());
    // Each effect is independent, and a null one is simply left off.
    if (const FontGlow* glow = ttf->getGlow()) label->enableGlow(glow->getColor());
    if (const FontOutline* outline = ttf->getOutline()) {
        // The width is cut to a whole number, not rounded: 2.8 becomes 2.
        label->enableOutline(outline->getColor(), static_cast<int>(outline->getSize()));
    }
    if (const FontShadow* shadow = ttf->getShadow()) {
        label->enableShadow(shadow->getColor(), shadow->getOffset(), shadow->getBlurRadius());
    }
    return label;
}

}  // namespace Vantrel
