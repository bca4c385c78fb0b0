/*
 * Works through a list of pictures in bands within a time budget, skipping those already cached as
 * sprite frames and keeping a reference to each texture it gets.
 */
#include "PicturePreloader.h"

#include <utility>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {
constexpr int ROWS_A_BAND = 64;
}

PicturePreloader::PicturePreloader(std::vector<std::string> pictures) : pictures_(std::move(pictures)) {}

bool PicturePreloader::step(std::chrono::steady_clock::duration budget) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + budget;
    auto* frames = engine::SpriteFrameCache::getInstance();
    auto* textures = engine::TextureCache::getInstance();
    do {
        // A picture drawn from a sprite sheet is in already.
        while (!isDone() && frames->hasFrame(pictures_[next_])) ++next_;
        if (isDone()) return true;
        bool done = false;
        engine::Texture* texture = textures->addImageInSteps(pictures_[next_], ROWS_A_BAND, done);
        // An unfinished picture keeps its place in the list. `continue` in a do-while loop still
        // goes to the clock test, so the budget holds between bands.
        if (!done) continue;
        ++next_;
        if (texture != nullptr) held_.emplace_back(texture);
    } while (Clock::now() < until);
    return isDone();
}
