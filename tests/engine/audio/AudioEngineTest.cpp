/*
 * Runs the audio engine on SDL_mixer with SDL's dummy driver, so sounds are loaded, started and
 * tracked without a loudspeaker. Each test begins without an engine instance, and its first
 * getInstance() makes one under the driver set at that moment. Effects are followed by the id that
 * each start returns, background music through its one playing state. The tests also cover how
 * loaded sounds depend on the search paths, and an engine that finds no device.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "EngineFixture.h"
#include "ErrorLogCheck.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace {

using engine::AudioEngine;

class AudioEngineTest : public testsupport::EngineTest {
protected:
    // The base set-up comes first, then the driver and the paths. The variable is set without
    // overwriting, so a driver chosen in the environment wins.
    void SetUp() override {
        EngineTest::SetUp();
        // Headless runs use SDL's dummy driver: it opens, mixes and discards the sound.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::FileUtils::getInstance()->setSearchPaths({GRUBBIT_RESOURCE_DIR});
        engine::FileUtils::getInstance()->setSearchResolutionsOrder({"audio"});
        // Drops an engine left by an earlier test, so that the next getInstance() starts with no
        // sounds, ids or volumes carried over.
        AudioEngine::destroyInstance();
    }
};

// Guards the other tests: a silent engine reports no effect as playing, so checks for a sounding
// effect would fail for want of a device.
TEST_F(AudioEngineTest, OpensTheDummyDevice) { EXPECT_FALSE(AudioEngine::getInstance()->isSilent()); }

// All effects loop, so none can end by itself between two checks and blur what stopEffect did.
TEST_F(AudioEngineTest, EffectIdsAreDistinctAndStoppingOneLeavesTheOthers) {
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio->preloadEffect("clickEffect.mp3"));
    const unsigned int first = audio->playEffect("clickEffect.mp3", true);
    const unsigned int second = audio->playEffect("clickEffect.mp3", true);
    const unsigned int third = audio->playEffect("chimes.mp3", true, 1.0f, -1.0f, 0.5f);
    const std::set<unsigned int> ids{first, second, third};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.count(AudioEngine::INVALID_EFFECT_ID), 0u);

    // Looping effects keep sounding until they are stopped.
    EXPECT_TRUE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second));
    audio->stopEffect(second);
    EXPECT_FALSE(audio->isEffectPlaying(second));
    EXPECT_TRUE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(third));

    // A stopped id stays dead even when its channel is reused by a new effect.
    const unsigned int fourth = audio->playEffect("clickEffect.mp3", true);
    EXPECT_NE(fourth, second);
    // Stops the old id a second time. An id stands for one start and not for a channel, so this
    // must leave the fourth effect alone.
    audio->stopEffect(second);
    EXPECT_TRUE(audio->isEffectPlaying(fourth));

    audio->stopAllEffects();
    for (unsigned int id : {first, third, fourth}) EXPECT_FALSE(audio->isEffectPlaying(id)) << id;
}

// All starts of one file within a frame share a single start and its id. Without this, fifty
// slices would take fifty channels and pile up the same sound.
TEST_F(AudioEngineTest, AnEffectStartedManyTimesInOneFrameSoundsOnce) {
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio->preloadEffect("loadIsDone.mp3"));
    // Fifty slices in one frame, as when the blender's jar swallows a full screen.
    std::set<unsigned int> ids;
    for (int i = 0; i < 50; ++i) ids.insert(audio->playEffect("loadIsDone.mp3", false, 1.0f, 0.0f, 0.2f));
    ASSERT_EQ(ids.size(), 1u);
    const unsigned int together = *ids.begin();
    EXPECT_NE(together, AudioEngine::INVALID_EFFECT_ID);
    // With -1 SDL_mixer counts the playing channels over all, so this sees copies that the ids
    // alone would hide.
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Another effect in the same frame has its own start.
    const unsigned int click = audio->playEffect("clickEffect.mp3");
    EXPECT_NE(click, together);
    EXPECT_EQ(Mix_Playing(-1), 2);

    // The next frame starts a copy of its own, while the first still sounds.
    runFrames(1);
    // Only the frame has changed, and that is enough for a new id; the earlier sound is not cut
    // off.
    const unsigned int later = audio->playEffect("loadIsDone.mp3");
    EXPECT_NE(later, together);
    EXPECT_TRUE(audio->isEffectPlaying(together));
    EXPECT_TRUE(audio->isEffectPlaying(later));
    audio->stopAllEffects();
}

TEST_F(AudioEngineTest, UnknownFileGivesAnInvalidIdAndOneLogLine) {
    testsupport::expectErrorLog("AudioEngine: sound file \"no-such-sound.mp3\" not found in the search paths");
    testsupport::expectErrorLog("AudioEngine: music file \"no-such-music.mp3\" not found in the search paths");
    testsupport::LogCapture log;
    AudioEngine* audio = AudioEngine::getInstance();
    // Both a start and a preload report the missing file through their result, an invalid id or
    // false, so callers need not read the log.
    EXPECT_EQ(audio->playEffect("no-such-sound.mp3"), AudioEngine::INVALID_EFFECT_ID);
    EXPECT_TRUE(log.containsSubstring("no-such-sound.mp3"));
    EXPECT_FALSE(audio->preloadEffect("no-such-sound.mp3"));
    audio->stopEffect(AudioEngine::INVALID_EFFECT_ID);  // harmless

    // Empties the capture, so that the next check can only be met by a line from the music call.
    log.clear();
    audio->playBackgroundMusic("no-such-music.mp3", true);
    EXPECT_TRUE(log.containsSubstring("no-such-music.mp3"));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// The score sound starts at every scored slice: once loaded, an effect starts from memory without
// a look at its file. So a sound whose file goes after it was loaded still plays (and can still be
// unloaded by its name) until the search paths change; then its name is looked for again.
TEST_F(AudioEngineTest, ALoadedEffectPlaysFromMemoryUntilTheSearchPathsChange) {
    testsupport::expectErrorLog("AudioEngine: sound file \"score.mp3\" not found in the search paths");
    testsupport::TempDir sounds;
    // The file lies in an "audio" folder because the set-up made that the only resolution folder
    // to search.
    const std::filesystem::path copy = sounds.path() / "audio" / "score.mp3";
    // Puts a real sound under the name score.mp3. It creates the folder and overwrites, so the
    // steps can call it again whatever is there.
    auto putBack = [&] {
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy_file(std::filesystem::path(GRUBBIT_RESOURCE_DIR) / "audio" / "loadIsDone.mp3", copy,
                                   std::filesystem::copy_options::overwrite_existing);
    };
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({sounds.path().string()});
    AudioEngine* audio = AudioEngine::getInstance();

    // One stage of the test: a change to the files, the engine or the paths, then whether a start
    // must sound.
    struct Step {
        const char* what;
        std::function<void()> before;  ///< run before the start
        bool plays;
    };
    // The order matters, as each step builds on the state left by the one before. The second step
    // shows that unloading needs no file. The fourth sets the very same paths and still makes the
    // engine look again, so the removed file is missed. In the last step the sound is loaded and
    // its file exists, but not in an "hd" folder, so the start fails.
    const Step steps[] = {
        {"preloaded, then its file removed",
         [&] {
             putBack();
             // A failed ASSERT leaves only this lambda, not the test; the checks after the start
             // still run.
             ASSERT_TRUE(audio->preloadEffect("score.mp3"));
             std::filesystem::remove(copy);
         },
         true},
        {"unloaded by its name while its file is gone", [&] { audio->unloadEffect("score.mp3"); }, false},
        {"loaded by a first start, then its file removed",
         [&] {
             putBack();
             // Loads the sound by starting it and stops it at once: stopping an effect does not
             // unload it.
             audio->stopEffect(audio->playEffect("score.mp3"));
             std::filesystem::remove(copy);
         },
         true},
        {"the same search paths set again", [&] { files->setSearchPaths({sounds.path().string()}); }, false},
        {"back in place", [&] { putBack(); }, true},
        {"the resolution order changed so that it is nowhere", [&] { files->setSearchResolutionsOrder({"hd"}); },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        // Opened after the change, so it holds only what is logged from here on.
        testsupport::LogCapture log;
        runFrames(1);  // a start of its own, not the one of the frame before
        const unsigned int id = audio->playEffect("score.mp3");
        EXPECT_EQ(id != AudioEngine::INVALID_EFFECT_ID, step.plays);
        EXPECT_EQ(audio->isEffectPlaying(id), step.plays);
        // The missing file must be logged exactly when the sound does not play.
        EXPECT_EQ(log.containsSubstring("\"score.mp3\" not found"), !step.plays);
        audio->stopAllEffects();
    }
}

TEST_F(AudioEngineTest, VolumesClampToTheUnitRange) {
    struct Case {
        float given;
        float kept;
    };
    // NaN needs its own case: ordered comparisons with it are false, so a plain clamp can let it
    // through. Here it has to become 0.
    const Case cases[] = {{0.0f, 0.0f}, {0.7f, 0.7f},   {1.0f, 1.0f},
                          {1.5f, 1.0f}, {-0.25f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    AudioEngine* audio = AudioEngine::getInstance();
    for (const Case& c : cases) {
        audio->setBackgroundMusicVolume(c.given);
        audio->setEffectsVolume(c.given);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.kept) << c.given;
    }
}

TEST_F(AudioEngineTest, BackgroundMusicLoopsStopsPausesAndKeepsPlayingAtVolumeZero) {
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("title-music.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Sound is switched off by volume only: the music goes on silently.
    audio->setBackgroundMusicVolume(0.0f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // A paused track counts as not playing, although it can be resumed; a volume of 0, just
    // before, does not.
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Starting the same music again restarts it instead of stacking a second copy.
    audio->playBackgroundMusic("title-music.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// The set-up has destroyed the engine, so getInstance() below opens it with a driver that does not
// exist. The variable is put back right after, before later tests make their own engine.
TEST_F(AudioEngineTest, WithoutADeviceEveryCallWorksSilently) {
    testsupport::expectErrorLog("AudioEngine: sound file \"no-such-sound.mp3\" not found in the search paths");
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testsupport::LogCapture log;
    AudioEngine* audio = AudioEngine::getInstance();
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);

    EXPECT_TRUE(audio->isSilent());
    // The lack of a device is logged once, when the engine is made.
    EXPECT_EQ(log.lines().size(), 1u);
    // Files are still looked up without a device: a known one preloads and gets distinct ids, an
    // unknown one stays invalid. So callers see the same results as with sound, except that
    // nothing is ever playing.
    EXPECT_TRUE(audio->preloadEffect("clickEffect.mp3"));
    const unsigned int a = audio->playEffect("clickEffect.mp3", true);
    const unsigned int b = audio->playEffect("clickEffect.mp3");
    EXPECT_NE(a, AudioEngine::INVALID_EFFECT_ID);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_EQ(audio->playEffect("no-such-sound.mp3"), AudioEngine::INVALID_EFFECT_ID);
    audio->stopEffect(a);
    audio->stopAllEffects();
    audio->playBackgroundMusic("title-music.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Volumes are kept and clamped as usual: 2.0 becomes 1.0.
    audio->setEffectsVolume(2.0f);
    audio->setBackgroundMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.7f);
    audio->stopBackgroundMusic();
}

}  // namespace
