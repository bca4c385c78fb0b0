/*
 * Decodes a sound file through SDL2_mixer and ties the chunk to an object whose destructor frees
 * it; a failed load creates no object.
 */
#include "engine/audio/MixerChunk.h"

#include <SDL_mixer.h>

namespace engine {

std::unique_ptr<MixerChunk> MixerChunk::load(const std::string& fullPath, std::string* error) {
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (chunk == nullptr) {
        if (error != nullptr) *error = Mix_GetError();
        return nullptr;
    }
    return std::unique_ptr<MixerChunk>(new MixerChunk(chunk));
}

MixerChunk::~MixerChunk() { Mix_FreeChunk(chunk_); }

}  // namespace engine
