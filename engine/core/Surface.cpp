/*
 * Holds the one surface factory in a function-local static, built on first use, so registering
 * works even during static initialisation.
 */
#include "engine/core/Surface.h"

namespace engine {
namespace {
Surface::Factory& factory() {
    static Surface::Factory registered;
    return registered;
}
}  // namespace

std::unique_ptr<Surface> Surface::create(const std::string& title) {
    if (!factory()) return nullptr;
    return factory()(title);
}

void Surface::setFactory(Factory newFactory) { factory() = std::move(newFactory); }

}  // namespace engine
