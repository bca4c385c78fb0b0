/*
 * Keeps a pointer to the newest application object; a destructor clears it only when it still
 * points to the object being destroyed.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
Application* instance = nullptr;
}

Application::Application() {
    if (instance != nullptr) logMessage(LogLevel::Error, "Application: a second application object was created");
    instance = this;
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() { return instance; }

}  // namespace engine
