#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngRowReader.h"
#include "engine/render/Renderer.h"

namespace engine {

void Texture::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

namespace {
// Rows decoded and uploaded at a time: 0.5 MB for a 1920 pixel wide picture.
constexpr int kBandRows = 64;
// The largest side of a picture when no renderer says what it takes (and the most any
// renderer is trusted with): the largest of the game's pictures is 4096 pixels wide.
constexpr std::uint32_t kLargestSide = 16384;

std::uint32_t largestSideFor(Renderer& renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer.getSdlRenderer(), &info) != 0) return kLargestSide;
    // The software renderer reports no limit (0); it would take any size and allocate it.
    std::uint32_t side = kLargestSide;
    if (info.max_texture_width > 0) side = std::min(side, static_cast<std::uint32_t>(info.max_texture_width));
    if (info.max_texture_height > 0) side = std::min(side, static_cast<std::uint32_t>(info.max_texture_height));
    return side;
}

/// Why the bytes must not go to a decoder, or null. Pictures are PNG only: a decoder that
/// guesses the format would take an SVG or anything else it knows, at any size it asks for.
/// The header's size is checked before anything is allocated for the pixels, so a damaged
/// header that claims 60000 x 60000 pixels costs nothing.
const char* refusal(const std::vector<unsigned char>& data, std::uint32_t largestSide, std::string& detail) {
    const std::span<const std::uint8_t> file(data.data(), data.size());
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!PngRowReader::readHeaderSize(file, width, height)) {
        detail = data.size() >= 8 && std::memcmp(data.data(), "\x89PNG\r\n\x1a\n", 8) == 0
                     ? "the PNG header is damaged"
                     : "not a PNG file (pictures must be PNG)";
        return "cannot decode the picture";
    }
    if (width == 0 || height == 0 || width > largestSide || height > largestSide) {
        detail = "its header claims " + std::to_string(width) + "x" + std::to_string(height) +
                 " pixels; the largest picture this renderer takes is " + std::to_string(largestSide) + "x" +
                 std::to_string(largestSide);
        return "refused the picture";
    }
    // Deflate packs at most 1032 bytes into one, so a file this size cannot hold more pixels
    // than this: a header that claims more lies, however large a texture the renderer takes.
    const std::uint64_t depth = data[24];
    const std::uint8_t colourType = data[25];
    const std::uint64_t channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const std::uint64_t rowBytes = (std::uint64_t{width} * channels * depth + 7) / 8;
    if (rowBytes * height > static_cast<std::uint64_t>(data.size()) * 1100) {
        detail = "its header claims " + std::to_string(width) + "x" + std::to_string(height) +
                 " pixels, more than its " + std::to_string(data.size()) + " bytes can hold";
        return "refused the picture";
    }
    if (PngRowReader::isCutShort(file)) {
        detail = "the file ends in the middle of a chunk";
        return "cannot decode the picture";
    }
    return nullptr;
}
}  // namespace

namespace {
bool surfaceIsOpaque(const SDL_Surface& rgba) {
    // RGBA32 rows; most pictures with alpha show a clear pixel within the first rows.
    const auto* row = static_cast<const std::uint8_t*>(rgba.pixels);
    for (int y = 0; y < rgba.h; ++y, row += rgba.pitch) {
        if (!PngRowReader::allOpaque(row, static_cast<std::size_t>(rgba.w))) return false;
    }
    return true;
}
}  // namespace

Texture::Texture(SurfacePtr surface)
    : surface_(std::move(surface)), width_(surface_->w), height_(surface_->h), opaque_(surfaceIsOpaque(*surface_)) {}

Texture::Texture(int width, int height) : width_(width), height_(height) {}

Texture::~Texture() { dropUpload(); }

Texture* Texture::createWithSurface(SDL_Surface* surface) {
    Texture* texture = newWithSurface(surface);
    if (texture != nullptr) texture->autorelease();
    return texture;
}

Texture* Texture::newWithSurface(SDL_Surface* surface) {
    if (surface == nullptr) return nullptr;
    SurfacePtr copy(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!copy) {
        logMessage(LogLevel::Error, "Texture: cannot convert a %dx%d picture to RGBA (%s)", surface->w, surface->h,
                   SDL_GetError());
        return nullptr;
    }
    return new Texture(std::move(copy));
}

Texture::SurfacePtr Texture::decodeFile(const std::string& resolvedPath, std::string& error, std::string& detail) {
    const auto data = FileUtils::getInstance()->getDataFromFile(resolvedPath);
    if (!data || data->empty()) {
        error = "cannot read the picture";
        detail.clear();
        return nullptr;
    }
    return decodeData(*data, error, detail);
}

Texture::SurfacePtr Texture::decodeData(const std::vector<unsigned char>& data, std::string& error,
                                        std::string& detail) {
    return decodeData(data, kLargestSide, error, detail);
}

Texture::SurfacePtr Texture::decodeData(const std::vector<unsigned char>& data, std::uint32_t largestSide,
                                        std::string& error, std::string& detail) {
    if (const char* refused = refusal(data, largestSide, detail); refused != nullptr) {
        error = refused;
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The PNG decoder itself, never SDL2_image's guess at the format.
    SurfacePtr decoded(stream != nullptr ? IMG_LoadPNG_RW(stream) : nullptr);
    if (stream != nullptr) SDL_RWclose(stream);
    if (decoded == nullptr) {
        error = "cannot decode the picture";
        detail = IMG_GetError();
        return nullptr;
    }
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32) return decoded;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (converted == nullptr) {
        error = "cannot convert to RGBA the picture";
        detail = SDL_GetError();
    }
    return converted;
}

Texture* Texture::newWithFile(const std::string& resolvedPath, std::string& error, std::string& detail) {
    SurfacePtr pixels = decodeFile(resolvedPath, error, detail);
    if (pixels == nullptr) return nullptr;
    auto* texture = new Texture(std::move(pixels));
    texture->sourcePath_ = resolvedPath;
    return texture;
}

Texture* Texture::newUploadedWithFile(const std::string& resolvedPath, Renderer& renderer, std::string& error,
                                      std::string& detail) {
    const auto data = FileUtils::getInstance()->getDataFromFile(resolvedPath);
    if (!data || data->empty()) {
        error = "cannot read the picture";
        detail.clear();
        return nullptr;
    }
    const std::uint32_t largestSide = largestSideFor(renderer);
    if (const char* refused = refusal(*data, largestSide, detail); refused != nullptr) {
        error = refused;
        return nullptr;
    }
    if (Texture* streamed = newStreamed(*data, renderer, error, detail); streamed != nullptr || !error.empty()) {
        if (streamed != nullptr) streamed->sourcePath_ = resolvedPath;
        return streamed;
    }
    SurfacePtr pixels = decodeData(*data, largestSide, error, detail);
    if (pixels == nullptr) return nullptr;
    auto* texture = new Texture(std::move(pixels));
    texture->sourcePath_ = resolvedPath;
    texture->description_ = resolvedPath;  // for the log line of a refused upload
    texture->getSdlTexture(renderer);
    return texture;
}

Texture* Texture::newStreamed(const std::vector<unsigned char>& data, Renderer& renderer, std::string& error,
                              std::string& detail) {
    PngRowReader reader(std::span<const std::uint8_t>(data.data(), data.size()));
    if (!reader.isStreamable()) return nullptr;
    const int width = reader.getWidth();
    const int height = reader.getHeight();
    SDL_Texture* uploaded =
        SDL_CreateTexture(renderer.getSdlRenderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (uploaded == nullptr) return nullptr;
    const int pitch = width * 4;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(pitch) *
                                   static_cast<std::size_t>(std::min(kBandRows, height)));
    for (int top = 0; top < height; top += kBandRows) {
        const int rows = std::min(kBandRows, height - top);
        if (!reader.readRows(band.data(), rows)) {
            SDL_DestroyTexture(uploaded);
            error = "cannot decode the picture";
            detail = reader.getError();
            return nullptr;
        }
        const SDL_Rect rect{0, top, width, rows};
        if (SDL_UpdateTexture(uploaded, &rect, band.data(), pitch) != 0) {
            SDL_DestroyTexture(uploaded);
            return nullptr;
        }
    }
    // As SDL_CreateTextureFromSurface leaves a texture made from a picture with alpha.
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    auto* texture = new Texture(width, height);
    texture->opaque_ = reader.isOpaqueSoFar();
    texture->sdlTexture_ = uploaded;
    texture->uploadedOn_ = &renderer;
    renderer.trackUpload(texture);
    return texture;
}

Texture* Texture::newRenderTarget(Renderer& renderer, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* target =
        SDL_CreateTexture(renderer.getSdlRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (target == nullptr) {
        logMessage(LogLevel::Warning, "Texture: the renderer cannot draw into a %dx%d texture (%s)", width, height,
                   SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    // Drawn one texel a pixel: the nearest texel is the exact one.
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    auto* texture = new Texture(width, height);
    texture->description_ = "a texture drawn into";
    texture->sdlTexture_ = target;
    texture->uploadedOn_ = &renderer;
    renderer.trackUpload(texture);
    return texture;
}

bool Texture::reloadPixels() {
    if (surface_ != nullptr) return true;
    if (sourcePath_.empty()) return false;
    std::string error;
    std::string detail;
    SurfacePtr pixels = decodeFile(sourcePath_, error, detail);
    if (pixels == nullptr || pixels->w != width_ || pixels->h != height_) {
        logMessage(LogLevel::Error, "Texture: %s %s again (%s); it is not drawn",
                   pixels == nullptr ? error.c_str() : "found another size in the picture", sourcePath_.c_str(),
                   pixels == nullptr ? detail.c_str() : "the file changed while the game ran");
        return false;
    }
    surface_ = std::move(pixels);
    return true;
}

SDL_Surface* Texture::getSurface() {
    reloadPixels();
    return surface_.get();
}

Texture* Texture::createWithRGBA(const std::uint8_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0) return nullptr;
    // SDL only reads from the wrapping surface; the conversion below makes our own copy.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (view == nullptr) return nullptr;
    Texture* texture = createWithSurface(view);
    SDL_FreeSurface(view);
    return texture;
}

SDL_Texture* Texture::getSdlTexture(Renderer& renderer) {
    if (sdlTexture_ != nullptr && uploadedOn_ == &renderer) return sdlTexture_;
    dropUpload();
    if (uploadFailed_ && surface_ == nullptr) return nullptr;  // the file could not be decoded again
    if (!reloadPixels()) {
        uploadFailed_ = true;
        return nullptr;
    }
    sdlTexture_ = SDL_CreateTextureFromSurface(renderer.getSdlRenderer(), surface_.get());
    if (sdlTexture_ == nullptr) {
        if (!uploadFailed_) {
            logMessage(LogLevel::Error, "Texture: cannot upload the %dx%d picture %s (%s); it is not drawn", width_,
                       height_, description_.empty() ? "(unnamed)" : description_.c_str(), SDL_GetError());
        }
        uploadFailed_ = true;
        return nullptr;
    }
    SDL_SetTextureScaleMode(sdlTexture_, SDL_ScaleModeLinear);
    uploadedOn_ = &renderer;
    renderer.trackUpload(this);
    // The driver holds the pixels now; a picture from a file can be decoded again if another
    // renderer needs them, so the second copy (58 MB for the two sprite sheets) goes.
    if (!sourcePath_.empty()) surface_.reset();
    return sdlTexture_;
}

void Texture::dropUpload() {
    // The renderer may still have to draw a batch with this handle, so tell it first.
    Renderer* renderer = std::exchange(uploadedOn_, nullptr);
    if (renderer != nullptr) renderer->forgetUpload(this);
    if (sdlTexture_ != nullptr) SDL_DestroyTexture(sdlTexture_);
    sdlTexture_ = nullptr;
}

}  // namespace engine
