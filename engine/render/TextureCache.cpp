#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
TextureCache* instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (instance == nullptr) instance = new TextureCache();
    return instance;
}

void TextureCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

std::string TextureCache::keyFor(const std::string& filename) const {
    return FileUtils::getInstance()->fullPathForFilename(filename);
}

Texture* TextureCache::addImageInSteps(const std::string& filename, int rows, bool& done) {
    done = true;
    const std::string key = filename.empty() ? std::string() : keyFor(filename);
    if (key.empty()) return addImage(filename);  // logs why
    if (auto found = textures_.find(key); found != textures_.end()) return found->second.get();
    const Director* director = Director::getExistingInstance();
    Renderer* renderer = director != nullptr ? director->getRenderer() : nullptr;
    if (renderer == nullptr) return addImage(filename);
    if (!upload_ || upload_->getPath() != key || upload_->getRenderer() != renderer) {
        upload_ = std::make_unique<PictureUpload>(key, *renderer);
    }
    if (!upload_->isStreamable() || !upload_->advance(rows)) {
        // Not streamable, or damaged: the whole load says what is wrong, as it always has.
        upload_.reset();
        return addImage(filename);
    }
    if (!upload_->isComplete()) {
        done = false;
        return nullptr;
    }
    Texture* texture = upload_->takeTexture();
    upload_.reset();
    texture->setDescription(key);
    textures_.emplace(key, RefPtr<Texture>(texture));
    texture->release();
    return texture;
}

Texture* TextureCache::addImage(const std::string& filename) {
    if (filename.empty()) {
        logMessage(LogLevel::Error, "TextureCache: a picture with an empty file name was asked for");
        return nullptr;
    }
    const std::string key = keyFor(filename);
    if (key.empty()) {
        logMessage(LogLevel::Error, "TextureCache: cannot find the picture \"%s\"; check the name and the search paths",
                   filename.c_str());
        return nullptr;
    }
    if (auto found = textures_.find(key); found != textures_.end()) return found->second.get();
    // Loaded whole now: the same picture half-way through `addImageInSteps` is not needed.
    if (upload_ && upload_->getPath() == key) upload_.reset();

    // With a renderer the picture goes to it at once, so that its decoded pixels are never held
    // beside the driver's copy for longer than it takes to upload them (and not at all when it
    // can be streamed). Otherwise every picture decoded before its first frame (both sprite
    // sheets, at start) would be held twice at the same time.
    const Director* director = Director::getExistingInstance();
    Renderer* renderer = director != nullptr ? director->getRenderer() : nullptr;
    std::string error;
    std::string detail;
    Texture* texture = renderer != nullptr ? Texture::newUploadedWithFile(key, *renderer, error, detail)
                                           : Texture::newWithFile(key, error, detail);
    if (texture == nullptr) {
        logMessage(LogLevel::Error, "TextureCache: %s \"%s\" (%s)%s%s", error.c_str(), filename.c_str(), key.c_str(),
                   detail.empty() ? "" : ": ", detail.c_str());
        return nullptr;
    }
    texture->setDescription(key);
    textures_.emplace(key, RefPtr<Texture>(texture));
    texture->release();  // the cache's RefPtr is now the only holder
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& filename) const {
    auto found = textures_.find(filename);
    if (found == textures_.end()) found = textures_.find(keyFor(filename));
    return found != textures_.end() ? found->second.get() : nullptr;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Our RefPtr is the only holder when the count is one.
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureIfUnused(Texture* texture) {
    if (texture != nullptr && texture->getReferenceCount() == 1) removeTexture(texture);
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    if (textures_.erase(filename) == 0) textures_.erase(keyFor(filename));
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
