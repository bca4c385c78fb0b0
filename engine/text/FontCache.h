#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/text/Font.h"

namespace engine {

/// The fonts opened for labels, keyed by file path, face index and pixel size, so that labels
/// of one style share one open face. Keeps SDL2_ttf initialised while it lives. Holds at most
/// `kCapacity` fonts; the least recently used go first. One instance for the process, main
/// thread only.
class FontCache {
public:
    static constexpr std::size_t kCapacity = 48;

    static FontCache& getInstance();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font, opened now if needed; null when the file cannot be opened (logged once per
    /// path, face and size). The pointer stays valid until the next `getFont` or `clear`.
    Font* getFont(const std::string& path, long faceIndex, int pixelSize);
    std::size_t size() const { return fonts_.size(); }
    void clear();

private:
    FontCache();
    ~FontCache();

    using Key = std::tuple<std::string, long, int>;
    struct Entry {
        std::unique_ptr<Font> font;  // null: opening failed, not tried again
        std::list<Key>::iterator recent;
    };
    bool ttfReady_ = false;
    std::map<Key, Entry> fonts_;
    std::list<Key> recentlyUsed_;  // front: most recent
};

}  // namespace engine
