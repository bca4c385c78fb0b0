#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "text/FontFace.h"

typedef struct _FcConfig FcConfig;
typedef struct _FcFontSet FcFontSet;

namespace engine {

/// Finds the platform font for a family name and a text through fontconfig: the fonts that
/// fontconfig ranks for the name and the text's language, the first that has a glyph for every
/// character of the text (or, if none has them all, the one that has the most). So
/// "Noto Sans" with Japanese text gives Noto Sans CJK JP, face 0 of NotoSansCJK-Regular.ttc.
/// The name may end in fontconfig properties after a colon: "Noto Sans:bold" gives
/// NotoSansCJK-Bold.ttc for the same text.
/// One instance for the process, main thread only.
class SystemFontLocator {
public:
    static SystemFontLocator& getInstance();

    SystemFontLocator(const SystemFontLocator&) = delete;
    SystemFontLocator& operator=(const SystemFontLocator&) = delete;

    /// Nothing when fontconfig knows no font at all.
    std::optional<FontFace> locate(const std::string& familyName, const std::string& utf8Text);

    /// The fontconfig language of the text's script: "ja" for any kana, "ko" for hangul,
    /// "zh-cn" for han without kana, "ar", "he", "ru", "el", "th"; empty for Latin text.
    static std::string languageForText(const std::string& utf8Text);

private:
    SystemFontLocator();
    ~SystemFontLocator();

    struct FontSetDeleter {
        void operator()(FcFontSet* set) const;
    };
    using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

    /// The ranked fonts for (family, language), asked of fontconfig once.
    FcFontSet* rankedFonts(const std::string& familyName, const std::string& language);

    FcConfig* config_ = nullptr;
    std::map<std::pair<std::string, std::string>, FontSetPtr> ranked_;
};

}  // namespace engine
