#pragma once

#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// One face of a font file opened by SDL2_ttf at one pixel size; closed with the object.
/// SDL2_ttf must be initialised while a Font lives (FontCache sees to that). Main thread only.
class Font {
public:
    /// Opens face `faceIndex` of the file at `path` with glyphs `pixelSize` pixels high (the
    /// em size). Null, with `error` filled, when the file cannot be read as a font.
    static std::unique_ptr<Font> open(const std::string& path, long faceIndex, int pixelSize, std::string* error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    TTF_Font* get() const { return font_; }
    int getPixelSize() const { return pixelSize_; }
    /// Height of one line of glyphs and distance between baselines, in pixels.
    int getHeight() const;
    int getLineSkip() const;

private:
    Font(TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {}
    TTF_Font* font_;
    int pixelSize_;
};

}  // namespace engine
