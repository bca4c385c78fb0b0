/*
 * Gives `scheduleStorageSync` an empty body: calling it here does nothing.
 */
#include "engine/platform/StorageSync.h"

namespace engine {

void scheduleStorageSync() {}

}  // namespace engine
