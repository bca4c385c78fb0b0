#include "render/Texture.h"

#include <SDL.h>

#include <utility>

#include "core/Log.h"
#include "render/Renderer.h"

namespace engine {

void Texture::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Texture::Texture(std::unique_ptr<SDL_Surface, SurfaceDeleter> surface)
    : surface_(std::move(surface)), width_(surface_->w), height_(surface_->h) {}

Texture::~Texture() { dropUpload(); }

Texture* Texture::createWithSurface(SDL_Surface* surface) {
    Texture* texture = newWithSurface(surface);
    if (texture != nullptr) texture->autorelease();
    return texture;
}

Texture* Texture::newWithSurface(SDL_Surface* surface) {
    if (surface == nullptr) return nullptr;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> copy(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!copy) {
        logMessage(LogLevel::Error, "Texture: cannot convert a %dx%d picture to RGBA (%s)", surface->w, surface->h,
                   SDL_GetError());
        return nullptr;
    }
    return new Texture(std::move(copy));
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
