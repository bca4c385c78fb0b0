#include "engine/platform/StorageSync.h"

#include <emscripten.h>

// The page's script (platform/web/site/storage.js) owns the sync: it coalesces requests and
// keeps one IndexedDB transaction in flight at a time.
EM_JS(void, grubbitPageScheduleStorageSync, (), {
    if (Module.grubbitScheduleStorageSync) Module.grubbitScheduleStorageSync();
});

namespace engine {

void scheduleStorageSync() { grubbitPageScheduleStorageSync(); }

}  // namespace engine
