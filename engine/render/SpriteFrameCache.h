#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

/// The sprite frames of every loaded sprite sheet, by frame name (the bare file name of the
/// picture, "apple.png"). Sheets are XML property lists (format in SPRITE_SHEETS.md) naming one
/// texture, which is loaded through the texture cache. A frame added under a name already in the
/// cache replaces the old one. Holds one reference to each frame. One instance for the process.
/// Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    /// Drops every frame and the instance (tests, the end of the program).
    static void destroyInstance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    /// Adds the frames of the sheet `plistFile` (found through the search paths). False, with a
    /// log line naming the file, when the sheet or its texture cannot be loaded; a frame entry
    /// with bad values is left out with a log line naming the frame and the key, and the others
    /// are added.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;
    /// Adds `frame` (retained) under `name`, replacing a frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    /// The frame called `name`, or null (no log line: callers probe with it).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasFrame(const std::string& name) const { return frames_.count(name) != 0; }
    std::size_t getFrameCount() const { return frames_.size(); }

    void removeSpriteFrameByName(const std::string& name);
    /// Releases the frames nobody else retains.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedSheets_;
};

}  // namespace engine
