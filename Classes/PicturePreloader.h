#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

/// Loads plain-file pictures before they are asked for, a share of a frame at a time on the
/// main thread (a large one goes to the driver 64 rows at a time), and holds them while it
/// lives, so that a purge of unused textures does not take them back. Its owner calls `step`
/// once a frame until it says it is done. A picture that cannot be loaded is passed over: the
/// code that asks for it later says what is wrong.
class PicturePreloader {
public:
    explicit PicturePreloader(std::vector<std::string> pictures);

    /// Loads for about `budget` of this frame (at least one band); true when every picture is in.
    bool step(std::chrono::steady_clock::duration budget);
    bool isDone() const { return next_ >= pictures_.size(); }

private:
    std::vector<std::string> pictures_;
    std::size_t next_ = 0;
    std::vector<engine::RefPtr<engine::Texture>> held_;
};
