/*
 * Registers one global gtest environment that brings up SDL audio, PNG, font and MP3 support and
 * the mixer, and takes them down in reverse order. Three file-level variables are the shared
 * state: openMixer() fills them, the getters read them, and gAudioOpen tells reopenAudio() and
 * TearDown() whether there is a device to close.
 */
#include "MediaEnvironment.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace content {

namespace {

bool gAudioOpen = false;
int gFrequency = 0;
int gChannels = 0;

// Registered before main() so every test of the program sees the libraries open.
[[maybe_unused]] ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new MediaEnvironment);

}  // namespace

void MediaEnvironment::SetUp() {
    // Never touch a real sound card, whatever the caller's environment says.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // An ASSERT leaves SetUp at the first failure, so gAudioOpen stays false and ready() answers
    // for all the libraries.
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
    ASSERT_TRUE(openMixer());
}

bool MediaEnvironment::openMixer() {
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        ADD_FAILURE() << "Mix_OpenAudio: " << Mix_GetError();
        return false;
    }
    Uint16 format = 0;
    // A result of 0 means that no device is open. The rate and channel count are read back because
    // they may differ from those requested.
    if (Mix_QuerySpec(&gFrequency, &format, &gChannels) == 0 || format != AUDIO_S16SYS) {
        ADD_FAILURE() << "the checks of sound levels read 16-bit samples (" << Mix_GetError() << ")";
        Mix_CloseAudio();
        return false;
    }
    gAudioOpen = true;
    return true;
}

bool MediaEnvironment::reopenAudio(const char* driver) {
    if (gAudioOpen) {
        Mix_CloseAudio();
        gAudioOpen = false;
    }
    // SDL picks the driver when the audio subsystem starts, so it has to stop before the variable
    // can take effect.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", driver, 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ADD_FAILURE() << "SDL audio driver " << driver << ": " << SDL_GetError();
        return false;
    }
    return openMixer();
}

void MediaEnvironment::TearDown() {
    if (gAudioOpen) {
        Mix_CloseAudio();
        gAudioOpen = false;
    }
    Mix_Quit();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

bool MediaEnvironment::ready() { return gAudioOpen; }
int MediaEnvironment::frequency() { return gFrequency; }
int MediaEnvironment::channels() { return gChannels; }

}  // namespace content
