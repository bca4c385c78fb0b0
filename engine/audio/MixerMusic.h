#pragma once

#include <memory>
#include <string>

struct _Mix_Music;

namespace engine {

/// One piece of background music (an SDL2_mixer music stream), freed with the object; freeing
/// music that plays stops it first. Main thread only.
class MixerMusic {
public:
    /// Opens the file at `fullPath`; null (with `error` filled) when it cannot.
    static std::unique_ptr<MixerMusic> load(const std::string& fullPath, std::string* error);

    ~MixerMusic();
    MixerMusic(const MixerMusic&) = delete;
    MixerMusic& operator=(const MixerMusic&) = delete;

    _Mix_Music* get() const { return music_; }
    const std::string& getPath() const { return path_; }

private:
    MixerMusic(_Mix_Music* music, std::string path) : music_(music), path_(std::move(path)) {}
    _Mix_Music* music_;
    std::string path_;
};

}  // namespace engine
