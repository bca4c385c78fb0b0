#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

/// One decoded sound effect (an SDL2_mixer chunk), freed with the object. Needs an open mixer
/// to load. Main thread only.
class MixerChunk {
public:
    /// Decodes the file at `fullPath`; null (with `error` filled) when it cannot.
    static std::unique_ptr<MixerChunk> load(const std::string& fullPath, std::string* error);

    ~MixerChunk();
    MixerChunk(const MixerChunk&) = delete;
    MixerChunk& operator=(const MixerChunk&) = delete;

    Mix_Chunk* get() const { return chunk_; }

private:
    explicit MixerChunk(Mix_Chunk* chunk) : chunk_(chunk) {}
    Mix_Chunk* chunk_;
};

}  // namespace engine
