#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/PictureUpload.h"
#include "engine/render/Texture.h"

namespace engine {

/// Loads pictures once and hands out the same texture to everyone who asks for the same file.
/// Pictures are found through FileUtils and decoded with SDL2_image (PNG and the other formats
/// it knows); the key of a texture is its resolved path. The cache holds one reference to each
/// texture; `removeUnusedTextures` drops the textures nobody else holds. One instance for the
/// process. Main thread only.
class TextureCache {
public:
    static TextureCache* getInstance();
    /// Drops every texture and the instance (tests, the end of the program).
    static void destroyInstance();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of the picture `filename` (a bare name looked up through the search paths, or
    /// a path), loaded on first use. Null, with a log line naming the file, when it cannot be
    /// found or decoded. A picture loaded while the director has a renderer goes to it at once,
    /// a band of rows at a time when it can be streamed, else decoded whole and its pixels
    /// dropped after the upload. The cache keeps the reference; retain the texture to keep it
    /// beyond a `removeUnusedTextures`.
    Texture* addImage(const std::string& filename);
    /// The same, a part at a time: each call decodes and uploads up to `rows` more rows of a
    /// picture that can be streamed to the director's renderer, and gives the texture once it
    /// is complete and cached (null before; null too, with `done` set, when it cannot be
    /// loaded, logged as `addImage` logs it). Anything else is loaded whole in one call. One
    /// picture is under way at a time: asking for another drops the one started.
    Texture* addImageInSteps(const std::string& filename, int rows, bool& done);
    /// Drops a picture `addImageInSteps` has under way (before its renderer goes).
    void cancelImageInSteps() { upload_.reset(); }
    /// The texture already loaded for `filename`, or null; never loads.
    Texture* getTextureForKey(const std::string& filename) const;

    /// Releases the cache's reference to every texture that no sprite, frame or other holder
    /// retains any more.
    void removeUnusedTextures();
    /// The same for one texture: releases the cache's reference to `texture` when no one else
    /// holds it (a picture just taken off the screen that is not needed again soon). Null and
    /// textures the cache does not hold are ignored.
    void removeTextureIfUnused(Texture* texture);
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& filename);
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    ~TextureCache() = default;
    std::string keyFor(const std::string& filename) const;

    std::map<std::string, RefPtr<Texture>> textures_;
    std::unique_ptr<PictureUpload> upload_;
};

}  // namespace engine
