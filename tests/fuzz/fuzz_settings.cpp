// "settings.xml" through the real settings store. Whatever the file holds, what the store read
// from it survives a flush and a fresh start unchanged: nothing already stored is lost.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzResourceDir.h"
#include "engine/platform/SettingsStore.h"

namespace {

struct Snapshot {
    bool sound = false;
    int best = 0;
    int level2 = 0;
    float volume = 0.0f;
    std::string language;

    static Snapshot of(engine::SettingsStore& store) {
        return {store.getBoolForKey("isSoundActive", true), store.getIntegerForKey("best-kravix", -7),
                store.getIntegerForKey("level2", -7), store.getFloatForKey("volume", -7.0f),
                store.getStringForKey("language", "none")};
    }
    bool operator==(const Snapshot& other) const {
        const bool sameVolume = (std::isnan(volume) && std::isnan(other.volume)) || volume == other.volume;
        return sound == other.sound && best == other.best && level2 == other.level2 && sameVolume &&
               language == other.language;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzResourceDir& dir = FuzzResourceDir::get();
    dir.removeAllBut({});
    dir.write("settings.xml", data, size);
    Snapshot before;
    {
        engine::SettingsStore store(dir.path().string());
        before = Snapshot::of(store);
        store.setIntegerForKey("lastTimePlayed", 12345);
        if (!store.flush()) __builtin_trap();  // the directory is writable: a flush must succeed
    }
    engine::SettingsStore again(dir.path().string());
    if (!(Snapshot::of(again) == before)) __builtin_trap();
    if (again.getIntegerForKey("lastTimePlayed") != 12345) __builtin_trap();
    return 0;
}
