#pragma once

// SDL with its image, sound and font libraries, opened once for the whole test program
// on the dummy audio driver, so the decoders are the ones the game uses.

#include <gtest/gtest.h>

namespace content {

class MediaEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    /// True when every library opened; then frequency and channels describe the mixer's
    /// output (16-bit samples).
    static bool ready();
    static int frequency();
    static int channels();

    /// Closes the mixer and opens it again, with the same format, on another SDL audio
    /// driver ("dummy" is the one the tests start with). False when it does not open.
    static bool reopenAudio(const char* driver);

private:
    static bool openMixer();
};

}  // namespace content
