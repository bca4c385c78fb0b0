/*
 * Gives tests throwaway directories, captured log lines and an engine put back to its starting
 * state. An engine test resets the shared instances both before and after its body, so it does not
 * rely on an earlier test having cleaned up. A log capture attaches to the test programs' sink
 * when built and detaches when destroyed.
 */
#include "EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "TestLogSink.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace testsupport {
namespace {
std::atomic<int> tempCounter{0};
}

TempDir::TempDir() {
    const auto base = std::filesystem::temp_directory_path();
    // The process id separates test programs running side by side, the counter separates
    // directories within one. create_directory returns false for a name already taken, and the
    // loop then tries the next number.
    for (;;) {
        const auto candidate =
            base / ("grubbit-test-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
}

TempDir::~TempDir() {
    // The error-code overload reports a failed removal without throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& content) const {
    auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << content;
    return full;
}

LogCapture::LogCapture()
    : listenerId_(addLogListener([this](engine::LogLevel level, const std::string& line) {
          // Both lists grow together, so index i names the same line in each.
          lines_.push_back(line);
          levels_.push_back(level);
      })) {}

LogCapture::~LogCapture() { removeLogListener(listenerId_); }

bool LogCapture::contains(const std::string& line) const {
    for (const auto& l : lines_) {
        if (l == line) return true;
    }
    return false;
}

bool LogCapture::containsSubstring(const std::string& text) const {
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

void resetSingletons() {
    engine::AutoreleasePool::current().drain();
    engine::Director::destroyInstance();
    // Releases what was autoreleased while the director went down, before the caches go.
    engine::AutoreleasePool::current().drain();
    // Frames and textures loaded by one test must not satisfy the next one's look-ups.
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::AudioEngine::destroyInstance();
    engine::SettingsStore::destroyInstance();
    engine::JavaBridge::reset();
}

void EngineTest::SetUp() {
    resetSingletons();
    // Has to follow the reset, which destroys the director and any size set on it.
    engine::Director::getInstance()->setFallbackPixelSize({1920.0f, 1080.0f});
}

void EngineTest::TearDown() { resetSingletons(); }

void EngineTest::runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
}

void EngineTest::drainPool() { engine::AutoreleasePool::current().drain(); }

}  // namespace testsupport
