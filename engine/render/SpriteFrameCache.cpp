/*
 * Loads sprite sheets into a name-to-frame map and answers lookups from it.
 * addSpriteFramesWithFile resolves and parses the sheet, gets its texture from the texture cache,
 * and lets frameFromEntry check each entry before addSpriteFrame stores it. A problem with the
 * sheet as a whole stops the load before a single frame is added, whereas a bad entry costs only
 * itself or falls back to a default. Loaded sheets are remembered by resolved path, separately
 * from the frames, so the removal methods have to consider both containers.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Created on first use by getInstance. After destroyInstance it is null again, so the next call
// starts an empty cache and pointers to the old one are invalid.
SpriteFrameCache* instance = nullptr;

// The result points into the map and is valid only as long as the map is.
const Value* findKey(const ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

/// One frame entry of a sheet; null (after a log line) when its values cannot make a frame.
SpriteFrame* frameFromEntry(const std::string& sheet, const std::string& name, const Value& entry, Texture* texture) {
    if (!entry.isMap()) {
        logMessage(LogLevel::Error, "SpriteFrameCache: %s: frame \"%s\" is not a dict; it is left out", sheet.c_str(),
                   name.c_str());
        return nullptr;
    }
    const ValueMap& map = entry.asMap();
    const Value* rectValue = findKey(map, "rect");
    // A missing key and an unparsable value both end as nullopt, so one check below handles both.
    const std::optional<Rect> rect = rectValue != nullptr ? parseRectString(rectValue->asString()) : std::nullopt;
    if (!rect) {
        logMessage(LogLevel::Error,
                   R"(SpriteFrameCache: %s: frame "%s" needs a key "rect" like {{x,y},{w,h}}; it is left out)",
                   sheet.c_str(), name.c_str());
        return nullptr;
    }
    const auto textureWidth = static_cast<float>(texture->getPixelsWide());
    const auto textureHeight = static_cast<float>(texture->getPixelsHigh());
    // The region is compared as stored, without swapping sides for a turned frame, because it is
    // already in texture pixels. At x 100 with width 30 it ends at 130 and is rejected by a
    // 128-wide texture.
    if (rect->size.width <= 0.0f || rect->size.height <= 0.0f || rect->getMinX() < 0.0f || rect->getMinY() < 0.0f ||
        rect->getMaxX() > textureWidth || rect->getMaxY() > textureHeight) {
        logMessage(LogLevel::Error,
                   "SpriteFrameCache: %s: frame \"%s\" has a \"rect\" outside its %gx%g texture or empty; it is left "
                   "out",
                   sheet.c_str(), name.c_str(), static_cast<double>(textureWidth), static_cast<double>(textureHeight));
        return nullptr;
    }
    const Value* rotatedValue = findKey(map, "rotated");
    const bool rotated = rotatedValue != nullptr && rotatedValue->asBool(false);
    // A turned region stored as 50x30 stands upright as 30x50; this upright size is the default
    // for the original size.
    const Size trimmed = rotated ? Size{rect->size.height, rect->size.width} : rect->size;

    Vec2 offset;
    if (const Value* value = findKey(map, "offset")) {
        if (auto parsed = parseVec2String(value->asString())) {
            offset = *parsed;
        } else {
            logMessage(LogLevel::Error, R"(SpriteFrameCache: %s: frame "%s": "offset" is not like {x,y}; using {0,0})",
                       sheet.c_str(), name.c_str());
        }
    }
    // Without a usable "sourceSize" the picture counts as having no trimmed margins.
    Size original = trimmed;
    if (const Value* value = findKey(map, "sourceSize")) {
        const auto parsed = parseSizeString(value->asString());
        if (parsed && parsed->width > 0.0f && parsed->height > 0.0f) {
            original = *parsed;
        } else {
            logMessage(LogLevel::Error,
                       "SpriteFrameCache: %s: frame \"%s\": \"sourceSize\" is not a positive {w,h}; using the rect's "
                       "size",
                       sheet.c_str(), name.c_str());
        }
    }
    SpriteFrame* frame = SpriteFrame::create(texture, *rect, rotated, offset, original);
    // Insets are optional: without the key nothing is logged and getInsets supplies thirds.
    if (const Value* value = findKey(map, "insets")) {
        // The rectangle parser is borrowed for four plain numbers: {{8,4},{6,2}} means left 8, top
        // 4, right 6, bottom 2, so the size part holds insets and not a width and height.
        const auto parsed = parseRectString(value->asString());
        // {{left,top},{right,bottom}}
        const NineSliceInsets insets =
            parsed ? NineSliceInsets{parsed->origin.x, parsed->origin.y, parsed->size.width, parsed->size.height}
                   : NineSliceInsets{-1.0f, -1.0f, -1.0f, -1.0f};
        // The -1 values from a failed parse are caught here along with real negatives. Opposite
        // insets are summed because they share one side: 30 left and 80 right do not fit a width
        // of 100. The frame itself is kept either way.
        if (insets.left < 0.0f || insets.top < 0.0f || insets.right < 0.0f || insets.bottom < 0.0f ||
            insets.left + insets.right > original.width || insets.top + insets.bottom > original.height) {
            logMessage(LogLevel::Error,
                       "SpriteFrameCache: %s: frame \"%s\": \"insets\" must be {{left,top},{right,bottom}} within the "
                       "picture; using a third of each side",
                       sheet.c_str(), name.c_str());
        } else {
            frame->setInsets(insets);
        }
    }
    return frame;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (instance == nullptr) instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    // The resolved path is also the key in loadedSheets_, so different names that resolve to one
    // file count as the same sheet.
    const std::string path = files->fullPathForFilename(plistFile);
    if (path.empty()) {
        logMessage(LogLevel::Error,
                   "SpriteFrameCache: cannot find the sprite sheet \"%s\"; check the name and the "
                   "search paths",
                   plistFile.c_str());
        return false;
    }
    const auto text = files->getStringFromFile(path);
    if (!text) {
        logMessage(LogLevel::Error, "SpriteFrameCache: cannot read the sprite sheet \"%s\" (%s)", plistFile.c_str(),
                   path.c_str());
        return false;
    }
    std::string error;
    const auto root = readPropertyList(*text, &error);
    if (!root || !root->isMap()) {
        logMessage(LogLevel::Error, "SpriteFrameCache: the sprite sheet \"%s\" is not a property list dict: %s",
                   path.c_str(), error.empty() ? "the root is not a dict" : error.c_str());
        return false;
    }
    const ValueMap& map = root->asMap();
    const Value* textureName = findKey(map, "texture");
    if (textureName == nullptr || textureName->asString().empty()) {
        logMessage(LogLevel::Error,
                   "SpriteFrameCache: the sprite sheet \"%s\" needs a key \"texture\" naming its "
                   "picture",
                   path.c_str());
        return false;
    }
    // The name is passed on just as the sheet gives it, without the sheet's directory in front.
    Texture* texture = TextureCache::getInstance()->addImage(textureName->asString());
    if (texture == nullptr) {
        logMessage(LogLevel::Error, R"(SpriteFrameCache: the sprite sheet "%s" cannot load its texture "%s")",
                   path.c_str(), textureName->asString().c_str());
        return false;
    }
    const Value* frames = findKey(map, "frames");
    if (frames == nullptr || !frames->isMap()) {
        logMessage(LogLevel::Error, R"(SpriteFrameCache: the sprite sheet "%s" needs a dict "frames")", path.c_str());
        return false;
    }
    // Loading a sheet again is not short-circuited: its entries are built anew and replace the
    // frames of the same names.
    for (const auto& [name, entry] : frames->asMap()) {
        if (SpriteFrame* frame = frameFromEntry(path, name, entry, texture)) addSpriteFrame(frame, name);
    }
    // The sheet counts as loaded even when some of its entries were left out.
    loadedSheets_.insert(path);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
    // An unknown file resolves to an empty path, which is never recorded, so the answer is false.
    return loadedSheets_.count(FileUtils::getInstance()->fullPathForFilename(plistFile)) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) return;
    frames_[name] = RefPtr<SpriteFrame>(frame);
}

// The pointer is borrowed from the cache; a caller that keeps it past a removal or replacement
// must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    return found != frames_.end() ? found->second.get() : nullptr;
}

// Only the frame goes; its sheet still counts as loaded.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame.
        if (it->second->getReferenceCount() == 1) {
            // Erasing invalidates the iterator, so the loop continues from the one erase returns
            // and advances by itself only when it keeps a frame.
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    // A sheet may have lost some of its frames, so none is reported as loaded any more, even if
    // others survive; loading it again restores the full set.
    loadedSheets_.clear();
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedSheets_.clear();
}

}  // namespace engine
