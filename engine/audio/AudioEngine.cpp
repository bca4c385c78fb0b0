/*
 * Turns file names into decoded sounds and plays them on the mixer's channels, with one piece of
 * music beside them. A play request goes from name to chunk (name cache, then full path, then
 * loading) and on to a free channel, whose record in channels_ holds the id given to the caller;
 * stopping and querying an effect find the channel again through that id. Without a device silent_
 * stays true and channels_ stays empty, which keeps these calls away from the mixer. chunks_ owns
 * the sounds, while the name cache and the channel records only borrow them.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

AudioEngine* instance = nullptr;

// Enough for the busiest moments of the game (a wave of slices plus a looping effect).
constexpr int kChannelCount = 32;

// Limits a volume or gain to 0..1, so -0.2 and NaN give 0 and 1.7 gives 1.
float clampUnit(float value) {
    if (!(value >= 0.0f)) return 0.0f;  // also catches NaN
    return std::min(value, 1.0f);
}

// Scales to the mixer's integer range, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
int toMixerVolume(float unit) { return static_cast<int>(std::lround(clampUnit(unit) * MIX_MAX_VOLUME)); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (instance == nullptr) instance = new AudioEngine();
    return instance;
}

void AudioEngine::destroyInstance() {
    delete instance;
    instance = nullptr;
}

AudioEngine::AudioEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logMessage(LogLevel::Warning, "AudioEngine: no audio device (%s); sound stays silent", SDL_GetError());
        return;
    }
    // Recorded apart from silent_, so the destructor shuts the subsystem down even when opening
    // the mixer fails below.
    audioSubsystemStarted_ = true;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logMessage(LogLevel::Warning, "AudioEngine: no audio device (%s); sound stays silent", Mix_GetError());
        return;
    }
    silent_ = false;
    // Index i of channels_ describes mixer channel i, so its size is the number of channels the
    // mixer actually granted.
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kChannelCount)));
}

AudioEngine::~AudioEngine() {
    if (!silent_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    // Chunks and music must go while the mixer is still open.
    music_.reset();
    chunks_.clear();
    if (!silent_) Mix_CloseAudio();
    // Undoes the constructor's steps in reverse, after the mixer has been closed.
    if (audioSubsystemStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string AudioEngine::resolve(const std::string& filename) const {
    return FileUtils::getInstance()->fullPathForFilename(filename);
}

MixerChunk* AudioEngine::loadedChunkNamed(const std::string& filename) {
    // A name is resolved once per set of search paths: the score sound starts at every scored
    // slice, fifty times in the frame the blender's jar fills, and each look at its file is a
    // system call. A sound loaded once plays from memory even if its file has gone since.
    const std::uint64_t generation = FileUtils::getInstance()->getSearchGeneration();
    // Only the name lookups expire. The decoded chunks stay, so a name that resolves to the same
    // path again costs a lookup but no decoding.
    if (generation != namesGeneration_) {
        chunksByName_.clear();
        namesGeneration_ = generation;
    }
    const auto found = chunksByName_.find(filename);
    return found != chunksByName_.end() ? found->second : nullptr;
}

// Finds or loads the chunk for a name. Failures are not remembered, so the next call for the same
// name searches and logs again.
MixerChunk* AudioEngine::chunkFor(const std::string& filename) {
    if (MixerChunk* known = loadedChunkNamed(filename)) return known;
    const std::string path = resolve(filename);
    if (path.empty()) {
        logMessage(LogLevel::Error, "AudioEngine: sound file \"%s\" not found in the search paths", filename.c_str());
        return nullptr;
    }
    // Two names can lead to one file; they then share one chunk and the second name is just added
    // to the cache.
    if (auto found = chunks_.find(path); found != chunks_.end()) return chunksByName_[filename] = found->second.get();
    std::string error;
    auto chunk = MixerChunk::load(path, &error);
    if (!chunk) {
        logMessage(LogLevel::Error, "AudioEngine: cannot decode sound \"%s\": %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // Taken before the move empties the pointer; the chunk itself stays at the same address inside
    // the map.
    MixerChunk* raw = chunk.get();
    chunks_.emplace(path, std::move(chunk));
    return chunksByName_[filename] = raw;
}

bool AudioEngine::preloadEffect(const std::string& filename) {
    // Decoding needs an open mixer, so in silence only the presence of the file is checked.
    if (silent_) {
        if (!resolve(filename).empty()) return true;
        logMessage(LogLevel::Error, "AudioEngine: sound file \"%s\" not found in the search paths", filename.c_str());
        return false;
    }
    return chunkFor(filename) != nullptr;
}

void AudioEngine::unloadEffect(const std::string& filename) {
    // The sound loaded under this name, even when its file has gone since.
    const MixerChunk* known = loadedChunkNamed(filename);
    // A known chunk is searched for by address, because its path key can no longer be derived from
    // the name once the file is gone.
    const auto found = known != nullptr
                           ? std::find_if(chunks_.begin(), chunks_.end(),
                                          [known](const auto& entry) { return entry.second.get() == known; })
                           : chunks_.find(resolve(filename));
    if (found == chunks_.end()) return;
    // Records of sounds that have already ended are cleared too, so none keeps a pointer to the
    // freed chunk.
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
        if (channels_[channel].chunk == found->second.get()) {
            Mix_HaltChannel(static_cast<int>(channel));
            channels_[channel] = ChannelState{};
        }
    }
    // Drops every name that leads to this chunk, and must come before the erase below that
    // destroys it.
    std::erase_if(chunksByName_, [&found](const auto& entry) { return entry.second == found->second.get(); });
    chunks_.erase(found);
}

unsigned int AudioEngine::playEffect(const std::string& filename, bool loop, float /*pitch*/, float pan, float gain) {
    if (silent_) {
        if (resolve(filename).empty()) {
            logMessage(LogLevel::Error, "AudioEngine: sound file \"%s\" not found in the search paths",
                       filename.c_str());
            return INVALID_EFFECT_ID;
        }
        // Ids are handed out in silence too, so callers see the same success as with a device.
        return nextEffectId_++;
    }
    MixerChunk* chunk = chunkFor(filename);
    if (chunk == nullptr) return INVALID_EFFECT_ID;
    const unsigned int frame = Director::getInstance()->getTotalFrames();
    // Looks for a start of the same chunk in this frame that is still sounding, and joins it.
    if (!loop) {
        for (std::size_t index = 0; index < channels_.size(); ++index) {
            ChannelState& state = channels_[index];
            const int started = static_cast<int>(index);
            if (state.chunk != chunk || state.looping || state.startFrame != frame ||
                state.effectId == INVALID_EFFECT_ID || Mix_Playing(started) == 0) {
                continue;
            }
            // A joined start can only raise the gain: 0.4 followed by 0.9 gives 0.9, followed by
            // 0.2 it stays 0.4. The pan of the first start is kept.
            state.gain = std::max(state.gain, clampUnit(gain));
            applyChannelVolume(started);
            return state.effectId;
        }
    }
    // Channel -1 asks for any free one. The last argument counts repeats after the first play,
    // unlike the count for music.
    const int channel = Mix_PlayChannel(-1, chunk->get(), loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) {
        logMessage(LogLevel::Warning, "AudioEngine: no free channel for \"%s\" (%s)", filename.c_str(), Mix_GetError());
        return INVALID_EFFECT_ID;
    }
    const unsigned int id = nextEffectId_++;
    channels_[static_cast<std::size_t>(channel)] = ChannelState{id, chunk, clampUnit(gain), loop, frame};
    // The mixer keeps a channel's volume from one sound to the next, so it is set at each start.
    applyChannelVolume(channel);
    const float p = std::clamp(std::isnan(pan) ? 0.0f : pan, -1.0f, 1.0f);
    // Only the side away from the pan is turned down: 0.5 gives left 128 and right 255, -1 gives
    // left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    return id;
}

// The record outlives a sound that ends by itself, until the channel is reused, so a channel found
// here need not be sounding.
int AudioEngine::channelOf(unsigned int effectId) const {
    // Unused records carry this id and would otherwise match.
    if (effectId == INVALID_EFFECT_ID) return -1;
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
        if (channels_[channel].effectId == effectId) return static_cast<int>(channel);
    }
    return -1;
}

void AudioEngine::applyChannelVolume(int channel) {
    Mix_Volume(channel, toMixerVolume(effectsVolume_ * channels_[static_cast<std::size_t>(channel)].gain));
}

void AudioEngine::stopEffect(unsigned int effectId) {
    const int channel = channelOf(effectId);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Clearing the record makes the id unknown from now on.
    channels_[static_cast<std::size_t>(channel)] = ChannelState{};
}

void AudioEngine::stopAllEffects() {
    if (silent_) return;
    Mix_HaltChannel(-1);
    std::fill(channels_.begin(), channels_.end(), ChannelState{});
}

void AudioEngine::pauseAllEffects() {
    if (!silent_) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    if (!silent_) Mix_Resume(-1);
}

// The mixer counts a paused channel as playing, so a paused effect still gives true.
bool AudioEngine::isEffectPlaying(unsigned int effectId) const {
    const int channel = channelOf(effectId);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampUnit(volume);
    // Each channel keeps its own gain under the new volume: volume 0.5 with gain 0.5 gives 32 of
    // 128.
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) applyChannelVolume(static_cast<int>(channel));
}

// The file is looked up before the silent check, so a missing one is logged even without a device.
void AudioEngine::playBackgroundMusic(const std::string& filename, bool loop) {
    const std::string path = resolve(filename);
    if (path.empty()) {
        logMessage(LogLevel::Error, "AudioEngine: music file \"%s\" not found in the search paths", filename.c_str());
        return;
    }
    if (silent_) return;
    Mix_HaltMusic();
    // The same file is restarted without being opened again; another one is opened only after the
    // old one is freed.
    if (!music_ || music_->getPath() != path) {
        music_.reset();
        std::string error;
        music_ = MixerMusic::load(path, &error);
        if (!music_) {
            logMessage(LogLevel::Error, "AudioEngine: cannot open music \"%s\": %s", path.c_str(), error.c_str());
            return;
        }
    }
    // A pause belonged to the music just halted.
    musicPaused_ = false;
    Mix_VolumeMusic(toMixerVolume(musicVolume_));
    // SDL2_mixer counts plays: -1 repeats for ever, 1 plays once.
    if (Mix_PlayMusic(music_->get(), loop ? -1 : 1) != 0) {
        logMessage(LogLevel::Error, "AudioEngine: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
    }
}

void AudioEngine::stopBackgroundMusic() {
    if (silent_) return;
    // The music stays loaded, so playing the same file again needs no reopening.
    Mix_HaltMusic();
    musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    if (silent_ || Mix_PlayingMusic() == 0) return;
    Mix_PauseMusic();
    musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (silent_ || !musicPaused_) return;
    Mix_ResumeMusic();
    musicPaused_ = false;
}

// The mixer reports paused music as playing, hence the separate flag.
bool AudioEngine::isBackgroundMusicPlaying() const { return !silent_ && Mix_PlayingMusic() != 0 && !musicPaused_; }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampUnit(volume);
    if (!silent_) Mix_VolumeMusic(toMixerVolume(musicVolume_));
}

}  // namespace engine
