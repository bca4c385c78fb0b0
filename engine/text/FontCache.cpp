/*
 * Keeps requested faces open and lends out raw pointers to them. The map and the recency list hold
 * the same keys, and each map entry stores its place in the list, so a change to one must be
 * matched in the other. If SDL_ttf cannot start, lookups return null and store nothing.
 */
#include "engine/text/FontCache.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() {
    if (TTF_Init() != 0) {
        logMessage(LogLevel::Error, "FontCache: SDL_ttf cannot start (%s); labels stay empty", TTF_GetError());
        return;
    }
    ttfReady_ = true;
}

FontCache::~FontCache() {
    // Fonts must be closed before SDL_ttf shuts down.
    clear();
    if (ttfReady_) TTF_Quit();
}

Font* FontCache::getFont(const std::string& path, long faceIndex, int pixelSize) {
    if (!ttfReady_ || path.empty() || pixelSize <= 0) return nullptr;
    Key key{path, faceIndex, pixelSize};
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        // Splicing moves the list node without invalidating the stored iterator.
        recentlyUsed_.splice(recentlyUsed_.begin(), recentlyUsed_, found->second.recent);
        return found->second.font.get();
    }
    while (fonts_.size() >= kCapacity && !recentlyUsed_.empty()) {
        fonts_.erase(recentlyUsed_.back());
        recentlyUsed_.pop_back();
    }
    std::string error;
    auto font = Font::open(path, faceIndex, pixelSize, &error);
    if (!font) {
        logMessage(LogLevel::Error, "FontCache: cannot open font \"%s\" (face %ld): %s", path.c_str(), faceIndex,
                   error.c_str());
    }
    // A failed open is stored as null too, taking a slot like an open font.
    recentlyUsed_.push_front(key);
    Font* raw = font.get();
    fonts_.emplace(std::move(key), Entry{std::move(font), recentlyUsed_.begin()});
    return raw;
}

void FontCache::clear() {
    fonts_.clear();
    recentlyUsed_.clear();
}

}  // namespace engine
