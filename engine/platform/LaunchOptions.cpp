/*
 * Keeps the one process-wide options object, built on first use.
 */
#include "engine/platform/LaunchOptions.h"

namespace engine {

LaunchOptions& LaunchOptions::get() {
    static LaunchOptions options;
    return options;
}

}  // namespace engine
