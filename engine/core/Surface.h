#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Types.h"

struct SDL_Renderer;

namespace engine {

/// The drawing surface: a window on the desktop, an offscreen target in headless runs. The
/// host registers a factory; the application asks for a surface with its title at launch.
class Surface {
public:
    using Factory = std::function<std::unique_ptr<Surface>(const std::string& title)>;

    virtual ~Surface() = default;

    /// Size of the drawable area in pixels.
    virtual Size getPixelSize() const = 0;
    virtual SDL_Renderer* getSdlRenderer() = 0;
    /// Shows the frame just drawn.
    virtual void present() = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual const std::string& getTitle() const = 0;

    /// Creates a surface through the registered factory; null when none is registered.
    static std::unique_ptr<Surface> create(const std::string& title);
    static void setFactory(Factory factory);
};

}  // namespace engine
