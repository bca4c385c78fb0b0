#include "platform/StorageSync.h"

#include <emscripten.h>

namespace engine {

// The page's script (platform/web/storage.js) owns the sync: it coalesces requests and keeps
// one IndexedDB transaction in flight at a time.
void scheduleStorageSync() {
    EM_ASM({
        if (Module.grubbitScheduleStorageSync) Module.grubbitScheduleStorageSync();
    });
}

}  // namespace engine
