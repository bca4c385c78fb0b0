/*
 * Opens a music file through SDL2_mixer and keeps its path beside the handle, so the audio engine
 * can recognise music already open.
 */
#include "engine/audio/MixerMusic.h"

#include <SDL_mixer.h>

namespace engine {

std::unique_ptr<MixerMusic> MixerMusic::load(const std::string& fullPath, std::string* error) {
    Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
    if (music == nullptr) {
        if (error != nullptr) *error = Mix_GetError();
        return nullptr;
    }
    return std::unique_ptr<MixerMusic>(new MixerMusic(music, fullPath));
}

MixerMusic::~MixerMusic() { Mix_FreeMusic(music_); }

}  // namespace engine
