#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/text/FontFace.h"

namespace engine {

/// Finds the platform's font for a family name and a text. The font depends on the script of
/// the text: "sans-serif" with Japanese text is a Japanese face, with Arabic text an Arabic one.
/// The name may end in properties after a colon ("sans-serif:bold").
///
/// Two implementations, chosen by the build: on the desktop fontconfig answers (the fonts it
/// ranks for the name and the text's language, the first with a glyph for every character);
/// in the browser, where there is no fontconfig, the faces come with the game's resources and
/// a catalogue of them ("fonts/fonts.xml") says which face serves which language.
/// One instance for the process, main thread only.
class SystemFontLocator {
public:
    static SystemFontLocator& getInstance();

    SystemFontLocator(const SystemFontLocator&) = delete;
    SystemFontLocator& operator=(const SystemFontLocator&) = delete;

    /// Nothing when the platform knows no font at all.
    std::optional<FontFace> locate(const std::string& familyName, const std::string& utf8Text);

    /// The language of the text's script: "ja" for any kana, "ko" for hangul, "zh-cn" for han
    /// without kana, "ar", "he", "ru", "el", "th"; empty for Latin text.
    static std::string languageForText(const std::string& utf8Text);

private:
    SystemFontLocator();
    ~SystemFontLocator();

    struct Implementation;
    std::unique_ptr<Implementation> implementation_;
};

}  // namespace engine
