#include "engine/text/Font.h"

#include <SDL_ttf.h>

namespace engine {

std::unique_ptr<Font> Font::open(const std::string& path, long faceIndex, int pixelSize, std::string* error) {
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
    if (font == nullptr) {
        if (error != nullptr) *error = TTF_GetError();
        return nullptr;
    }
    // Light hinting keeps glyph shapes true at every size, so a label re-rendered for a new
    // scale looks the same, only sharper.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return std::unique_ptr<Font>(new Font(font, pixelSize));
}

Font::~Font() { TTF_CloseFont(font_); }

int Font::getHeight() const { return TTF_FontHeight(font_); }

int Font::getLineSkip() const { return TTF_FontLineSkip(font_); }

}  // namespace engine
