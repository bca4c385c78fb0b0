// The sounds, decoded as the game decodes them: no clipping, sensible lengths, and a
// title tune that loops without a gap or a click.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "MediaEnvironment.h"

namespace content {
namespace {

/// One channel of a decoded sound, as floats from -1 to 1.
struct Decoded {
    std::vector<double> samples;
    double seconds = 0.0;
    std::string problem;
};

Decoded decodeFirstChannel(const std::string& name) {
    Decoded d;
    const auto path = resolve(name);
    if (!path) {
        d.problem = name + ": not found";
        return d;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) {
        d.problem = name + ": does not decode (" + Mix_GetError() + ")";
        return d;
    }
    const int channels = MediaEnvironment::channels();
    const std::size_t frames = chunk->alen / (sizeof(std::int16_t) * static_cast<std::size_t>(channels));
    std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(channels));
    std::memcpy(pcm.data(), chunk->abuf, pcm.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    d.samples.reserve(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        d.samples.push_back(pcm[i * static_cast<std::size_t>(channels)] / 32768.0);
    }
    d.seconds = static_cast<double>(frames) / MediaEnvironment::frequency();
    return d;
}

double dbfs(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9)); }

double peakOf(const std::vector<double>& x) {
    double peak = 0.0;
    for (double v : x) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

double rmsOf(const std::vector<double>& x, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += x[i] * x[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

std::vector<std::string> requiredSounds() {
    std::string error;
    std::vector<std::string> sounds;
    for (const auto& name : readRequiredAssets(error).files) {
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0) {
            sounds.push_back(name);
        }
    }
    return sounds;
}

TEST(Sounds, EveryOneIsAudibleShortEnoughAndNeverClips) {
    ASSERT_TRUE(MediaEnvironment::ready());
    const auto sounds = requiredSounds();
    ASSERT_FALSE(sounds.empty());
    std::vector<std::string> problems;
    for (const auto& name : sounds) {
        const Decoded d = decodeFirstChannel(name);
        if (!d.problem.empty()) {
            problems.push_back(d.problem);
            continue;
        }
        // The tune loops on the title screen; every other sound is a short effect.
        const bool music = name == "title-music.mp3";
        const double shortest = music ? 30.0 : 0.03;
        const double longest = music ? 60.0 : 3.0;
        const double peak = dbfs(peakOf(d.samples));
        if (d.seconds < shortest || d.seconds > longest) {
            problems.push_back(name + ": lasts " + std::to_string(d.seconds) + " s, expected " +
                               std::to_string(shortest) + " to " + std::to_string(longest));
        }
        if (peak > -0.5) {
            problems.push_back(name + ": peaks at " + std::to_string(peak) + " dBFS (clipping)");
        }
        if (peak < -20.0) {
            problems.push_back(name + ": peaks at only " + std::to_string(peak) + " dBFS");
        }
    }
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

TEST(Sounds, TitleMusicLoopsWithoutGapOrClick) {
    ASSERT_TRUE(MediaEnvironment::ready());
    const Decoded d = decodeFirstChannel("title-music.mp3");
    ASSERT_EQ(d.problem, "");
    const auto& x = d.samples;
    ASSERT_GT(x.size(), 1000u);

    // No silence at either end: a decoder delay or padding left in would be heard as a
    // gap every time the tune comes round.
    const std::size_t edge = static_cast<std::size_t>(MediaEnvironment::frequency() / 50);  // 20 ms
    EXPECT_GT(dbfs(rmsOf(x, 0, edge)), -40.0) << "the first 20 ms are silent";
    EXPECT_GT(dbfs(rmsOf(x, x.size() - edge, edge)), -40.0) << "the last 20 ms are silent";

    // The jump from the last sample back to the first is no bigger than the ordinary
    // sample-to-sample steps of the tune itself: no click at the seam.
    std::vector<double> steps;
    steps.reserve(x.size() - 1);
    for (std::size_t i = 1; i < x.size(); ++i) {
        steps.push_back(std::fabs(x[i] - x[i - 1]));
    }
    const std::size_t at = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at), steps.end());
    const double ordinary = steps[at];
    const double seam = std::fabs(x.front() - x.back());
    EXPECT_LE(seam, ordinary) << "seam step " << seam << ", 99.9th percentile step " << ordinary;
}

}  // namespace
}  // namespace content
