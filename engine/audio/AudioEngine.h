#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/MixerChunk.h"
#include "engine/audio/MixerMusic.h"

namespace engine {

/// Sound effects and background music through SDL2_mixer. One instance for the process,
/// opened on the first `getInstance`. When no audio device can be opened the engine runs
/// silently: every call still works, volumes are remembered, nothing is heard (one log line
/// says so). File names are resolved through FileUtils. Main thread only.
class AudioEngine {
public:
    /// Returned by `playEffect` when nothing could be started (unknown file, no free channel).
    static constexpr unsigned int INVALID_EFFECT_ID = 0;

    static AudioEngine* getInstance();
    /// Stops everything, frees every loaded sound and closes the device (tests, program end).
    static void destroyInstance();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// True when no device could be opened and calls do nothing audible.
    bool isSilent() const { return silent_; }

    // --- effects -----------------------------------------------------------------------------
    /// Loads the effect so that the first `playEffect` does not stall. Returns false (and logs)
    /// when the file cannot be found or decoded. An effect loaded (here or by its first start)
    /// plays from memory, its name not looked up again, until the search paths or the resolution
    /// order change: its file may go meanwhile.
    bool preloadEffect(const std::string& filename);
    /// Frees a preloaded effect; playing copies of it are stopped first.
    void unloadEffect(const std::string& filename);
    /// Starts an effect (loading it if needed) and returns its id, distinct for every call, or
    /// INVALID_EFFECT_ID. One exception: an effect started again, without looping, in the frame
    /// in which it was already started returns the id of that start and starts nothing more
    /// (at most it turns that start up to the louder gain). Copies started together play in
    /// phase, so they would only add up to one louder, clipped sound, and a blender bringing
    /// fifty slices in one frame would take every channel. `pitch`: only 1.0 is honoured (SDL2_mixer cannot resample a
    /// chunk on the fly; other values play at 1.0). `pan`: -1 left, 0 centre, 1 right. `gain`: 0 to 1, multiplied by
    /// the effects volume.
    unsigned int playEffect(const std::string& filename, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    /// Stops the effect with this id if it is still playing; unknown or finished ids are ignored.
    void stopEffect(unsigned int effectId);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    /// Whether the effect with this id is still sounding (always false when silent).
    bool isEffectPlaying(unsigned int effectId) const;

    /// 0 to 1 (clamped); applies to playing and later effects.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // --- background music --------------------------------------------------------------------
    /// Replaces any music playing with this file; `loop` repeats it for ever.
    void playBackgroundMusic(const std::string& filename, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// True while music is audible-in-principle: started, not finished, not stopped or paused.
    /// Always false when silent.
    bool isBackgroundMusicPlaying() const;

    /// 0 to 1 (clamped); music keeps playing at volume 0.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

private:
    AudioEngine();
    ~AudioEngine();

    /// The loaded chunk for `filename` (loading it now if needed), or null.
    MixerChunk* chunkFor(const std::string& filename);
    /// The chunk loaded under `filename` for the current search paths, or null.
    MixerChunk* loadedChunkNamed(const std::string& filename);
    std::string resolve(const std::string& filename) const;
    int channelOf(unsigned int effectId) const;
    void applyChannelVolume(int channel);

    bool silent_ = true;
    bool audioSubsystemStarted_ = false;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    unsigned int nextEffectId_ = 1;

    /// Loaded effects by full path.
    std::map<std::string, std::unique_ptr<MixerChunk>> chunks_;
    /// The same chunks by the names they were asked for, for the search paths of
    /// `namesGeneration_` (FileUtils' generation).
    std::unordered_map<std::string, MixerChunk*> chunksByName_;
    std::uint64_t namesGeneration_ = 0;
    /// Per mixer channel: the id of the effect last started there, its chunk and its gain.
    struct ChannelState {
        unsigned int effectId = INVALID_EFFECT_ID;
        const MixerChunk* chunk = nullptr;
        float gain = 1.0f;
        bool looping = false;
        unsigned int startFrame = 0;  ///< the director's frame count when it started
    };
    std::vector<ChannelState> channels_;

    std::unique_ptr<MixerMusic> music_;
    bool musicPaused_ = false;
};

}  // namespace engine
