#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

/// A picture drawn through SDL. Holds its pixels (RGBA, 8 bits a channel) until they are
/// uploaded to an SDL renderer on first use, with linear filtering; the upload is redone when
/// drawn on another renderer. A picture decoded from a file lets go of its pixels once the
/// upload has succeeded (the driver holds them then) and decodes the file again for another
/// renderer; one loaded for a renderer it goes to at once may never hold them whole (see
/// `newUploadedWithFile`); a picture made from memory keeps its copy. The size is always
/// known. One texture pixel is one design point. Reference counted (sprites and sprite frames
/// retain their texture). Main thread only.
class Texture : public Ref {
public:
    /// Copies `surface` (any pixel format; the caller keeps it). Autoreleased; null when the
    /// surface is null or cannot be converted.
    static Texture* createWithSurface(SDL_Surface* surface);
    /// Copies `width` x `height` pixels of 4 bytes (r, g, b, a), rows top to bottom.
    static Texture* createWithRGBA(const std::uint8_t* pixels, int width, int height);

    /// A texture `width` x `height` pixels on `renderer` that the renderer can draw into
    /// (`Renderer::beginTarget`), owned by the caller (reference count one, not autoreleased).
    /// Its pixels live in the driver only: when that renderer goes the texture has none until
    /// drawn into again (`getSdlTexture` gives null then). Null when the renderer has no such
    /// textures.
    static Texture* newRenderTarget(Renderer& renderer, int width, int height);

    ~Texture() override;

    /// Size in pixels.
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// Size in points (one pixel a point).
    Size getContentSize() const { return Size{static_cast<float>(width_), static_cast<float>(height_)}; }

    /// The SDL texture on `renderer`, uploaded on first use. Null when the upload fails (logged
    /// once).
    SDL_Texture* getSdlTexture(Renderer& renderer);
    /// Forgets the upload; called by the renderer that made it when it is destroyed.
    void dropUpload();

    /// The pixels (RGBA32 surface), owned by the texture. After an upload a picture from a file
    /// decodes its file again to answer (and holds the pixels until the next upload); null when
    /// that fails.
    SDL_Surface* getSurface();
    /// Whether the texture holds its pixels in memory right now.
    bool holdsPixels() const { return surface_ != nullptr; }

    /// Whether every pixel has full alpha: drawn with straight alpha and opaque vertex colours,
    /// such a picture covers what lies beneath, so the renderer draws it without blending.
    /// Known from the decoded rows (a picture from a file or from memory); a texture the
    /// caller fills itself says so with `setOpaque`.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

    /// Where the picture came from (the resolved path), for log lines.
    const std::string& getDescription() const { return description_; }
    void setDescription(const std::string& description) { description_ = description; }

private:
    friend class TextureCache;
    friend class PictureUpload;
    /// A new texture owned by the caller (reference count one, not autoreleased); null on failure.
    static Texture* newWithSurface(SDL_Surface* surface);
    /// The same for the picture file at `resolvedPath`, which is decoded again when the pixels
    /// are needed after the upload. Null when the file cannot be read or decoded: `error` says
    /// which ("cannot read the picture" or "cannot decode the picture"), `detail` why, if known.
    static Texture* newWithFile(const std::string& resolvedPath, std::string& error, std::string& detail);
    /// The same, uploaded to `renderer` at once. A PNG that PngRowReader can stream goes to the
    /// driver a band of rows at a time and is never whole in our memory (a 1920x1080 picture
    /// was held twice, 16 MB, for a moment); any other picture is decoded whole, uploaded, and
    /// its pixels dropped.
    static Texture* newUploadedWithFile(const std::string& resolvedPath, Renderer& renderer, std::string& error,
                                        std::string& detail);

    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };

    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

    explicit Texture(SurfacePtr surface);
    /// A texture of this size with no pixels of its own (uploaded by the caller).
    Texture(int width, int height);
    /// The picture file decoded into an RGBA32 surface; null on failure (`error` and `detail` as
    /// for `newWithFile`).
    static SurfacePtr decodeFile(const std::string& resolvedPath, std::string& error, std::string& detail);
    /// The same for the file's bytes.
    static SurfacePtr decodeData(const std::vector<unsigned char>& data, std::string& error, std::string& detail);
    /// The same, refusing a picture whose header claims a side longer than `largestSide`.
    static SurfacePtr decodeData(const std::vector<unsigned char>& data, std::uint32_t largestSide, std::string& error,
                                 std::string& detail);
    /// Decodes the PNG in `data` band by band straight into a new SDL texture on `renderer`.
    /// Null with `error` empty when the file is not streamable or the renderer refuses the
    /// texture (the caller decodes it whole then); null with `error` set when it is damaged.
    static Texture* newStreamed(const std::vector<unsigned char>& data, Renderer& renderer, std::string& error,
                                std::string& detail);
    /// Makes sure `surface_` holds the pixels, decoding the source file again if needed.
    bool reloadPixels();

    SurfacePtr surface_;
    /// The file the pixels come from; empty for pictures made from memory, which keep them.
    std::string sourcePath_;
    int width_ = 0;
    int height_ = 0;
    std::string description_;
    SDL_Texture* sdlTexture_ = nullptr;
    Renderer* uploadedOn_ = nullptr;
    bool uploadFailed_ = false;
    bool opaque_ = false;
};

}  // namespace engine
