#include "render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"

namespace engine {

void Texture::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Texture::Texture(SurfacePtr surface) : surface_(std::move(surface)), width_(surface_->w), height_(surface_->h) {}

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
    SDL_RWops* stream = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    SurfacePtr decoded(stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr);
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
