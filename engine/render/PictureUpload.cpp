/*
 * Streams a PNG into an SDL texture in bands: the constructor loads the file and creates the
 * texture, each advance decodes and uploads the next rows, and the last one wraps the result in a
 * Texture for takeTexture to hand over. A non-null sdlTexture_ marks an upload still in progress.
 */
#include "engine/render/PictureUpload.h"

#include <SDL.h>

#include <algorithm>
#include <span>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/render/PngRowReader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

PictureUpload::PictureUpload(const std::string& resolvedPath, Renderer& renderer)
    : path_(resolvedPath), renderer_(&renderer) {
    auto data = FileUtils::getInstance()->getDataFromFile(resolvedPath);
    if (!data || data->empty()) return;
    // The bytes move into the member first, because the reader keeps a view of them for as long as
    // it decodes.
    data_ = std::move(*data);
    const std::span<const std::uint8_t> file(data_.data(), data_.size());
    if (PngRowReader::isCutShort(file)) return;
    reader_ = std::make_unique<PngRowReader>(file);
    if (!reader_->isStreamable()) return;
    width_ = reader_->getWidth();
    height_ = reader_->getHeight();
    sdlTexture_ =
        SDL_CreateTexture(renderer.getSdlRenderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
}

PictureUpload::~PictureUpload() {
    if (sdlTexture_ != nullptr) SDL_DestroyTexture(sdlTexture_);
    // Reached with a texture only when it was finished but not taken.
    if (texture_ != nullptr) texture_->release();
}

bool PictureUpload::advance(int rows) {
    if (sdlTexture_ == nullptr) return isComplete();
    // With 1024 of 1080 rows done, a request for 64 gives 56; zero or less gives 1. At least one
    // row is left here, since finishing sets sdlTexture_ to null.
    const int count = std::clamp(rows, 1, height_ - nextRow_);
    const int pitch = width_ * 4;
    band_.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(count));
    if (!reader_->readRows(band_.data(), count)) return false;
    const SDL_Rect rect{0, nextRow_, width_, count};
    if (SDL_UpdateTexture(sdlTexture_, &rect, band_.data(), pitch) != 0) return false;
    nextRow_ += count;
    if (nextRow_ < height_) return true;
    // Complete: the same texture as one streamed in a single go.
    SDL_SetTextureBlendMode(sdlTexture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdlTexture_, SDL_ScaleModeLinear);
    auto* texture = new Texture(width_, height_);
    texture->opaque_ = reader_->isOpaqueSoFar();
    texture->sourcePath_ = path_;
    // Ownership moves to the Texture, so the destructor must no longer see the SDL handle.
    texture->sdlTexture_ = std::exchange(sdlTexture_, nullptr);
    texture->uploadedOn_ = renderer_;
    renderer_->trackUpload(texture);
    texture_ = texture;
    // The reader goes before data_, whose bytes it views.
    reader_.reset();
    data_ = {};
    band_ = {};
    return true;
}

Texture* PictureUpload::takeTexture() { return std::exchange(texture_, nullptr); }

}  // namespace engine
