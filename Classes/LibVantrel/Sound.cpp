/*
 * Turns short sound names into file names and passes them to the shared audio engine, with fixed
 * pitch, pan and gain for effects.
 */
#include "LibVantrel/Sound.h"

#include <string>

#include "engine/audio/AudioEngine.h"

namespace Vantrel {
namespace {

constexpr float PITCH = 1.0f;
constexpr float PAN = 0.0f;
constexpr float GAIN = 1.0f;

// A null name gives just ".mp3", since building a `std::string` from null is undefined.
std::string fileNameOf(const char* name) { return std::string(name != nullptr ? name : "") + ".mp3"; }

}  // namespace

unsigned int Sound::playEffect(const char* name, const bool& loop) {
    return engine::AudioEngine::getInstance()->playEffect(fileNameOf(name), loop, PITCH, PAN, GAIN);
}

void Sound::playBgMusic(const char* name, const bool& loop) {
    engine::AudioEngine::getInstance()->playBackgroundMusic(fileNameOf(name), loop);
}

void Sound::stopAllEffects() { engine::AudioEngine::getInstance()->stopAllEffects(); }

}  // namespace Vantrel
