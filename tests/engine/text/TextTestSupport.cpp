/*
 * Points the engine's file search at the test fonts for the length of one test, and measures or
 * saves rendered pictures. SetUp keeps the previous search paths and resolution order in two
 * members and TearDown puts them back, because FileUtils is a shared instance whose settings would
 * otherwise carry over into later tests.
 */
#include "TextTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/platform/FileUtils.h"

namespace texttest {

void TextTest::SetUp() {
    EngineTest::SetUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    savedSearchPaths_ = files->getSearchPaths();
    savedOrder_ = files->getSearchResolutionsOrder();
    files->setSearchPaths({kNotoSansDirectory, GRUBBIT_RESOURCE_DIR});
    files->setSearchResolutionsOrder({"ttf"});
}

void TextTest::TearDown() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(savedSearchPaths_);
    files->setSearchResolutionsOrder(savedOrder_);
    EngineTest::TearDown();
}

InkBox inkBox(const engine::RgbaImage& image, int threshold) {
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y).a <= threshold) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // maxX leaves -1 only when a pixel passes the threshold, so -1 means an empty image or no ink.
    if (maxX < 0) return {};
    // Both edges are inclusive, hence the + 1: ink in columns 3 to 7 is 7 - 3 + 1 = 5 wide.
    return InkBox{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

bool savePng(const engine::RgbaImage& image, const std::string& path) {
    if (image.empty()) return false;
    // The surface borrows the image's pixels, in rows of width * 4 bytes, so freeing it leaves
    // them alone.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (view == nullptr) return false;
    const bool saved = IMG_SavePNG(view, path.c_str()) == 0;
    SDL_FreeSurface(view);
    return saved;
}

}  // namespace texttest
