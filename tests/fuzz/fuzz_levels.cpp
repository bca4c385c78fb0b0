// The levels data file through the real catalogue.
#include <cstddef>
#include <cstdint>

#include "FuzzResourceDir.h"
#include "Level/LevelDAO.h"
#include "Touch.h"
#include "engine/core/AutoreleasePool.h"

// Stores the input as levels.xml, then walks the catalogue and adds what each level returns to
// `sink`, so that the reads have a use. The autorelease pool is drained last, after the final
// level has been read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzResourceDir::get().write("levels.xml", data, size);
    std::size_t sink = 0;
    LevelDAO* levels = LevelDAO::getInstance();
    // With a count of 3, positions -1 to 3 are tried, so the look-up also meets a negative
    // position and one equal to the count.
    for (int i = -1; i <= levels->numberOfLevels(); ++i) {
        const Level* level = levels->findLevelByPosition(i);
        if (level == nullptr) continue;
        sink += touchText(level->getSpriteON()) + touchText(level->getSpriteOFF());
        for (int value :
             {level->getKey(), level->getPage(), level->getMinFoodsOnEachSpawn(), level->getMaxFoodsOnEachSpawn()}) {
            sink += static_cast<unsigned>(value);
        }
    }
    engine::AutoreleasePool::current().drain();
    return sink == 0xFFFFFFFF ? 1 : 0;
}
