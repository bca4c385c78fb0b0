// The foods data file through the real catalogue: every level group the game asks for.
#include <cstddef>
#include <cstdint>

#include "Food/FoodDAO.h"
#include "FuzzResourceDir.h"
#include "Touch.h"
#include "engine/core/AutoreleasePool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzResourceDir::get().write("kravix-foods.xml", data, size);
    std::size_t sink = 0;
    // Level 1, a later level and the bonus stage; the previous catalogue's foods must outlive it.
    Food* kept = nullptr;
    for (int level : {1, 2, 99}) {
        FoodDAO* foods = FoodDAO::getInstance(level);
        for (int i = -1; i <= foods->numberOfFoods(); ++i) {
            Food* food = foods->findFoodByPosition(i);
            if (food == nullptr) continue;
            sink += touchText(food->getModel()) + touchText(food->getName()) + touchText(food->getAdornment()) +
                    touchText(food->getFragmentA()) + touchText(food->getFragmentB()) + touchText(food->getSplash());
            sink += static_cast<std::size_t>(food->getPBRadius());
            if (kept == nullptr) {
                kept = food;
                kept->retain();
            }
        }
    }
    if (kept != nullptr) {
        sink += touchText(kept->getModel());
        kept->release();
    }
    engine::AutoreleasePool::current().drain();
    return sink == 0xFFFFFFFF ? 1 : 0;
}
