// Where the platform has no font service (the browser), the fonts come with the game's
// resources. The catalogue "fonts/fonts.xml" lists each face with the languages it serves:
//
//   <fonts>
//     <face file="fonts/NotoSans-Bold.ttf" languages="latin ru el" bold="true"/>
//     <face file="fonts/NotoSansJP-Regular.ttf" languages="ja"/>
//   </fonts>
//
// Latin text asks for "latin". A text gets the face of its language and weight, else one of its
// language in the other weight, else the first face of the catalogue.
#include <tinyxml2.h>

#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/SystemFontLocator.h"

namespace engine {
namespace {

constexpr const char* kCatalogue = "fonts/fonts.xml";

// One usable entry of the catalogue: its file has already been found, so path is never empty here.
struct BundledFace {
    FontFace face;
    std::vector<std::string> languages;
    bool bold = false;

    bool serves(const std::string& language) const {
        for (const std::string& served : languages) {
            if (served == language) return true;
        }
        return false;
    }
};

// Splits at whitespace. A null text, which is what a missing attribute gives, yields no words;
// such a face serves no language but can still be the fallback when it stands first.
std::vector<std::string> wordsOf(const char* text) {
    std::vector<std::string> words;
    std::istringstream stream(text != nullptr ? text : "");
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Returns the faces in catalogue order, which locate relies on for its choices. An unreadable or
// malformed catalogue gives an empty list, whereas a single bad entry is logged and skipped so
// that the others stay usable.
std::vector<BundledFace> readCatalogue() {
    std::vector<BundledFace> faces;
    FileUtils* files = FileUtils::getInstance();
    const std::optional<std::string> text = files->getStringFromFile(kCatalogue);
    if (!text) {
        logMessage(LogLevel::Error, "SystemFontLocator: no font catalogue %s among the resources", kCatalogue);
        return faces;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS || document.RootElement() == nullptr) {
        logMessage(LogLevel::Error, "SystemFontLocator: %s line %d: %s", kCatalogue, document.ErrorLineNum(),
                   document.ErrorStr());
        return faces;
    }
    for (const tinyxml2::XMLElement* element = document.RootElement()->FirstChildElement("face"); element != nullptr;
         element = element->NextSiblingElement("face")) {
        const char* file = element->Attribute("file");
        if (file == nullptr) {
            logMessage(LogLevel::Error, "SystemFontLocator: %s line %d: <face> has no \"file\"", kCatalogue,
                       element->GetLineNum());
            continue;
        }
        const std::string path = files->fullPathForFilename(file);
        if (path.empty()) {
            logMessage(LogLevel::Error, "SystemFontLocator: %s line %d: font file %s is missing", kCatalogue,
                       element->GetLineNum(), file);
            continue;
        }
        BundledFace face;
        // The index picks a face inside a font collection file; it is 0 when the attribute is
        // absent.
        face.face = FontFace{path, element->IntAttribute("index", 0)};
        face.languages = wordsOf(element->Attribute("languages"));
        face.bold = element->BoolAttribute("bold", false);
        faces.push_back(std::move(face));
    }
    return faces;
}

}  // namespace

struct SystemFontLocator::Implementation {
    // Set after the first attempt even if that found nothing, so a broken catalogue is read and
    // reported once, not at every lookup.
    bool loaded = false;
    std::vector<BundledFace> faces;
    std::set<std::string> languagesWithoutFace;  // each said once in the log
};

SystemFontLocator& SystemFontLocator::getInstance() {
    static SystemFontLocator locator;
    return locator;
}

SystemFontLocator::SystemFontLocator() : implementation_(std::make_unique<Implementation>()) {}

// Defined here, where Implementation is complete, because the unique_ptr has to be able to delete
// it.
SystemFontLocator::~SystemFontLocator() = default;

// Reads the catalogue on the first call, then makes one pass over the faces. Nothing is returned
// only when the list is empty; otherwise some face always comes back, even if it doesn't serve the
// language.
std::optional<FontFace> SystemFontLocator::locate(const std::string& familyName, const std::string& utf8Text) {
    if (!implementation_->loaded) {
        implementation_->faces = readCatalogue();
        implementation_->loaded = true;
    }
    const std::vector<BundledFace>& faces = implementation_->faces;
    if (faces.empty()) return std::nullopt;

    std::string language = languageForText(utf8Text);
    if (language.empty()) language = "latin";
    // This is the only part of the family name that counts here; the family itself has no
    // influence on the choice.
    const bool bold = familyName.find(":bold") != std::string::npos;
    const BundledFace* sameLanguage = nullptr;
    for (const BundledFace& face : faces) {
        if (!face.serves(language)) continue;
        if (face.bold == bold) return face.face;
        // Remembers the first face in the other weight while the search for an exact one goes on.
        // Bold Japanese text with only a regular "ja" face in the catalogue ends up with that
        // regular face.
        if (sameLanguage == nullptr) sameLanguage = &face;
    }
    if (sameLanguage != nullptr) return sameLanguage->face;
    // insert reports true only for a language not yet in the set, which limits the warning to one
    // per language.
    if (implementation_->languagesWithoutFace.insert(language).second) {
        logMessage(LogLevel::Warning, "SystemFontLocator: no bundled font for language \"%s\"; using %s",
                   language.c_str(), faces.front().face.path.c_str());
    }
    return faces.front().face;
}

}  // namespace engine
