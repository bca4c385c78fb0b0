#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;

namespace engine {

class PngRowReader;
class Renderer;
class Texture;

/// A PNG file decoded and uploaded to a renderer a few rows at a time, over as many calls as
/// the caller likes: a large picture (a 1920x1080 background) can go to the driver across
/// several frames instead of in one. Only pictures PngRowReader can stream are taken
/// (`isStreamable`); the caller loads the others whole. Main thread only; the renderer must
/// outlive the upload.
class PictureUpload {
public:
    /// Reads the file at `resolvedPath` and its header, and makes the texture on `renderer`.
    PictureUpload(const std::string& resolvedPath, Renderer& renderer);
    ~PictureUpload();
    PictureUpload(const PictureUpload&) = delete;
    PictureUpload& operator=(const PictureUpload&) = delete;

    bool isStreamable() const { return sdlTexture_ != nullptr || texture_ != nullptr; }
    const std::string& getPath() const { return path_; }
    const Renderer* getRenderer() const { return renderer_; }
    /// Decodes and uploads up to `rows` more rows; false when the file turns out damaged or
    /// the driver refuses them (the upload is no good then).
    bool advance(int rows);
    bool isComplete() const { return texture_ != nullptr; }
    /// The finished texture, owned by the caller (reference count one); null before it is
    /// complete. Once taken, the upload holds nothing.
    Texture* takeTexture();

private:
    std::string path_;
    Renderer* renderer_;
    std::vector<unsigned char> data_;
    std::unique_ptr<PngRowReader> reader_;
    std::vector<std::uint8_t> band_;
    SDL_Texture* sdlTexture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int nextRow_ = 0;
    Texture* texture_ = nullptr;
};

}  // namespace engine
