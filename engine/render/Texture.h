#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Ref.h"
#include "core/Types.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

/// A picture in memory, drawn through SDL. Keeps its own copy of the pixels (RGBA, 8 bits a
/// channel) and uploads them to an SDL renderer on first use, with linear filtering; the
/// upload is redone when drawn on another renderer. One texture pixel is one design point.
/// Reference counted (sprites and sprite frames retain their texture). Main thread only.
class Texture : public Ref {
public:
    /// Copies `surface` (any pixel format; the caller keeps it). Autoreleased; null when the
    /// surface is null or cannot be converted.
    static Texture* createWithSurface(SDL_Surface* surface);
    /// Copies `width` x `height` pixels of 4 bytes (r, g, b, a), rows top to bottom.
    static Texture* createWithRGBA(const std::uint8_t* pixels, int width, int height);

    ~Texture() override;

    /// Size in pixels.
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// Size in points (one pixel a point).
    Size getContentSize() const {
        return Size{static_cast<float>(width_), static_cast<float>(height_)};
    }

    /// The SDL texture on `renderer`, uploaded on first use. Null when the upload fails (logged
    /// once).
    SDL_Texture* getSdlTexture(Renderer& renderer);
    /// Forgets the upload; called by the renderer that made it when it is destroyed.
    void dropUpload();

    /// The pixels (RGBA32 surface); owned by the texture.
    SDL_Surface* getSurface() const { return surface_.get(); }

    /// Where the picture came from (the resolved path), for log lines.
    const std::string& getDescription() const { return description_; }
    void setDescription(const std::string& description) { description_ = description; }

private:
    friend class TextureCache;
    /// A new texture owned by the caller (reference count one, not autoreleased); null on failure.
    static Texture* newWithSurface(SDL_Surface* surface);

    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };

    explicit Texture(std::unique_ptr<SDL_Surface, SurfaceDeleter> surface);

    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    int width_ = 0;
    int height_ = 0;
    std::string description_;
    SDL_Texture* sdlTexture_ = nullptr;
    Renderer* uploadedOn_ = nullptr;
    bool uploadFailed_ = false;
};

}  // namespace engine
