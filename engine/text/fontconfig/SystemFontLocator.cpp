// The desktop's system fonts, through fontconfig.
#include "engine/text/SystemFontLocator.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Characters that any font can be excused for lacking: they are drawn as space or not at all.
bool needsGlyph(char32_t c) { return c > 0x20 && c != 0x7F && c != 0x00A0 && !(c >= 0x200B && c <= 0x200F); }

// Lets a unique_ptr own the sets that FcFontSort allocates; the deleter isn't run for a null set.
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

}  // namespace

struct SystemFontLocator::Implementation {
    Implementation() : config(FcInitLoadConfigAndFonts()) {
        if (config == nullptr)
            logMessage(LogLevel::Error, "SystemFontLocator: fontconfig cannot load its configuration");
    }
    ~Implementation() {
        // Members are destroyed after this body, which would be after the configuration is gone,
        // so the font sets are released here first.
        ranked.clear();
        if (config != nullptr) FcConfigDestroy(config);
    }
    // The configuration is owned through a raw pointer; a copy would destroy it a second time.
    Implementation(const Implementation&) = delete;
    Implementation& operator=(const Implementation&) = delete;

    /// The ranked fonts for (family, language), asked of fontconfig once.
    FcFontSet* rankedFonts(const std::string& familyName, const std::string& language);

    FcConfig* config = nullptr;
    std::map<std::pair<std::string, std::string>, FontSetPtr> ranked;
};

SystemFontLocator& SystemFontLocator::getInstance() {
    static SystemFontLocator locator;
    return locator;
}

SystemFontLocator::SystemFontLocator() : implementation_(std::make_unique<Implementation>()) {}

SystemFontLocator::~SystemFontLocator() = default;

// Builds a fontconfig pattern from family, properties and language and has the installed fonts
// sorted by closeness to it. The returned set stays owned by the cache, so callers must not
// destroy it.
FcFontSet* SystemFontLocator::Implementation::rankedFonts(const std::string& familyName, const std::string& language) {
    const auto key = std::make_pair(familyName, language);
    if (auto found = ranked.find(key); found != ranked.end()) return found->second.get();
    FcFontSet* set = nullptr;
    if (config != nullptr) {
        // Properties may follow the family after a colon, as fontconfig writes them
        // ("sans-serif:bold"). Only that tail is parsed: fontconfig would read the hyphen of
        // "sans-serif" as the start of a point size.
        const std::size_t colon = familyName.find(':');
        // For "sans-serif:bold" this is "sans-serif" and the tail parsed below is ":bold". Without
        // a colon, find gives npos and substr takes the whole name.
        const std::string family = familyName.substr(0, colon);
        FcPattern* pattern = nullptr;
        if (colon != std::string::npos) {
            pattern = FcNameParse(reinterpret_cast<const FcChar8*>(familyName.substr(colon).c_str()));
        }
        // Covers both a name without properties and a tail that fontconfig could not parse.
        if (pattern == nullptr) pattern = FcPatternCreate();
        if (!family.empty()) {
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        }
        if (!language.empty()) {
            FcLangSet* languages = FcLangSetCreate();
            FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language.c_str()));
            // The pattern takes its own copy of the language set, so the local one is destroyed
            // right after.
            FcPatternAddLangSet(pattern, FC_LANG, languages);
            FcLangSetDestroy(languages);
        }
        // Fontconfig expects both substitutions, the configured rules and then the defaults,
        // before a pattern is sorted against the fonts.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // FcTrue trims the list: fonts that add no characters beyond those ranked before them are
        // left out.
        set = FcFontSort(config, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
    }
    // A null set is stored as well, so a failed query isn't repeated for the same key.
    return ranked.emplace(key, FontSetPtr(set)).first->second.get();
}

// Walks the ranked fonts and takes the one that covers most of the text's visible characters. Rank
// decides only between equals, so a well-ranked font that lacks the needed letters loses to a
// later one that has them.
std::optional<FontFace> SystemFontLocator::locate(const std::string& familyName, const std::string& utf8Text) {
    FcFontSet* fonts = implementation_->rankedFonts(familyName, languageForText(utf8Text));
    if (fonts == nullptr || fonts->nfont <= 0) {
        logMessage(LogLevel::Error, "SystemFontLocator: fontconfig has no font for \"%s\"", familyName.c_str());
        return std::nullopt;
    }
    // Repeated characters stay in the list, so a frequent one weighs more in the count.
    std::u32string wanted;
    for (char32_t c : utf8ToUtf32(utf8Text)) {
        if (needsGlyph(c)) wanted.push_back(c);
    }
    int best = -1;
    std::size_t bestCovered = 0;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        FcCharSet* charset = nullptr;
        std::size_t covered = 0;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch) {
            for (char32_t c : wanted) covered += FcCharSetHasChar(charset, c) ? 1 : 0;
        }
        // The first font with a file is taken even if it covers nothing, and the strict comparison
        // keeps the better-ranked font on a tie. With five characters wanted and coverages of 3, 3
        // and 5, the first leads until the third replaces it.
        if (best < 0 || covered > bestCovered) {
            best = i;
            bestCovered = covered;
        }
        // Nothing later can do better. Text without visible characters stops here at the first
        // font with a file, since 0 equals 0.
        if (covered == wanted.size()) break;
    }
    if (best < 0) return std::nullopt;
    // The string belongs to the pattern inside the cached set, so it isn't freed here.
    FcChar8* file = nullptr;
    FcPatternGetString(fonts->fonts[best], FC_FILE, 0, &file);
    int index = 0;
    FcPatternGetInteger(fonts->fonts[best], FC_INDEX, 0, &index);
    return FontFace{reinterpret_cast<const char*>(file), index};
}

}  // namespace engine
