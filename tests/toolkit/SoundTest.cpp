/*
 * Plays effects and music through Vantrel::Sound and checks the outcome on the AudioEngine
 * singleton. The search path points at the game's real audio folder, so the tests depend on the
 * sound files there. The engine instance is destroyed after each test, before the base fixture is
 * torn down.
 */
#include <gtest/gtest.h>

#include "ErrorLogCheck.h"
#include "LibVantrel/Sound.h"
#include "ToolkitFixture.h"
#include "engine/audio/AudioEngine.h"

namespace {

class SoundTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        useSearchPath(std::string(GRUBBIT_RESOURCE_DIR) + "/audio/");
    }
    void TearDown() override {
        engine::AudioEngine::destroyInstance();
        ToolkitTest::TearDown();
    }
};

}  // namespace

TEST_F(SoundTest, EffectsAndMusicPlayTheNameWithTheMp3Extension) {
    testsupport::expectErrorLog("AudioEngine: sound file \"clickEffect.mp3.mp3\" not found");
    testsupport::expectErrorLog("AudioEngine: sound file \"no-such-sound.mp3\" not found");
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Without an audio device no valid effect id can be expected, so the test is skipped rather
    // than failed.
    if (audio->isSilent()) GTEST_SKIP() << "no audio device, not even the dummy one";

    const unsigned int click = Vantrel::Sound::playEffect("clickEffect", false);
    EXPECT_NE(click, engine::AudioEngine::INVALID_EFFECT_ID);
    EXPECT_TRUE(audio->isEffectPlaying(click));
    // The extension is added even when the name already has it: "clickEffect.mp3" is looked up as
    // "clickEffect.mp3.mp3", which does not exist.
    EXPECT_EQ(Vantrel::Sound::playEffect("clickEffect.mp3", false), engine::AudioEngine::INVALID_EFFECT_ID);
    EXPECT_EQ(Vantrel::Sound::playEffect("no-such-sound", true), engine::AudioEngine::INVALID_EFFECT_ID);

    Vantrel::Sound::stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(click));

    Vantrel::Sound::playBgMusic("title-music", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}
