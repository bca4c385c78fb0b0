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
};

}  // namespace content
