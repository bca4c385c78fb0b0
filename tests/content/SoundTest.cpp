// The sounds, decoded as the game decodes them: no clipping, sensible lengths, and a
// title tune that loops without a gap or a click, also as the music player loops it.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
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
    const auto edge = static_cast<std::size_t>(MediaEnvironment::frequency() / 50);  // 20 ms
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

/// What the mixer puts out, first channel only, gathered on the audio thread.
struct Capture {
    std::mutex mutex;
    std::vector<double> samples;
    std::size_t wanted = 0;
    int channels = 1;
};

void gatherMix(void* data, Uint8* stream, int bytes) {
    auto* capture = static_cast<Capture*>(data);
    const auto* pcm = reinterpret_cast<const std::int16_t*>(stream);
    const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * capture->channels);
    std::lock_guard<std::mutex> lock(capture->mutex);
    for (std::size_t i = 0; i < frames && capture->samples.size() < capture->wanted; ++i) {
        capture->samples.push_back(pcm[i * static_cast<std::size_t>(capture->channels)] / 32768.0);
    }
}

/// Plays a music file looped through SDL_mixer's music player, as the title screen does, and
/// returns the first `frames` frames the mixer put out. The audio device is SDL's disk driver
/// writing to /dev/null with no delay, so minutes of music take a fraction of a second; the
/// dummy driver is back in place afterwards.
struct LoopedPlayback {
    std::vector<double> samples;
    std::string problem;
};

LoopedPlayback playLooped(const std::string& name, std::size_t frames) {
    LoopedPlayback result;
    const auto path = resolve(name);
    if (!path) {
        result.problem = name + ": not found";
        return result;
    }
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (MediaEnvironment::reopenAudio("disk")) {
        Capture capture;
        capture.wanted = frames;
        capture.channels = MediaEnvironment::channels();
        capture.samples.reserve(frames);
        Mix_Music* music = Mix_LoadMUS(path->c_str());
        if (music == nullptr) {
            result.problem = name + ": does not load as music (" + Mix_GetError() + ")";
        } else {
            Mix_SetPostMix(gatherMix, &capture);
            if (Mix_PlayMusic(music, -1) != 0) result.problem = std::string("Mix_PlayMusic: ") + Mix_GetError();
            for (int waited = 0; result.problem.empty(); ++waited) {
                {
                    std::lock_guard<std::mutex> lock(capture.mutex);
                    if (capture.samples.size() >= frames) break;
                }
                if (waited == 60 * 100) {
                    result.problem = "the disk audio device did not play a minute of music in a minute";
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            Mix_HaltMusic();
            Mix_SetPostMix(nullptr, nullptr);
            Mix_FreeMusic(music);
        }
        std::lock_guard<std::mutex> lock(capture.mutex);
        result.samples = std::move(capture.samples);
    } else {
        result.problem = "the disk audio driver does not open";
    }
    if (!MediaEnvironment::reopenAudio("dummy") && result.problem.empty())
        result.problem = "the dummy driver does not open again";
    return result;
}

/// Where `pattern` (its first `length` samples) best matches inside `x`, searching starts from
/// `from` to `to`: the start with the least squared difference.
std::size_t bestMatch(const std::vector<double>& x, const std::vector<double>& pattern, std::size_t length,
                      std::size_t from, std::size_t to) {
    std::size_t best = from;
    double bestError = -1.0;
    for (std::size_t start = from; start <= to && start + length <= x.size(); ++start) {
        double error = 0.0;
        for (std::size_t i = 0; i < length && (bestError < 0.0 || error < bestError); ++i) {
            const double d = x[start + i] - pattern[i];
            error += d * d;
        }
        if (bestError < 0.0 || error < bestError) {
            bestError = error;
            best = start;
        }
    }
    return best;
}

TEST(Sounds, TitleMusicComesRoundInThePlayerWithoutGapOrStepInLevel) {
    ASSERT_TRUE(MediaEnvironment::ready());
    const Decoded once = decodeFirstChannel("title-music.mp3");
    ASSERT_EQ(once.problem, "");
    const std::vector<double>& tune = once.samples;
    const auto rate = static_cast<std::size_t>(MediaEnvironment::frequency());
    ASSERT_GT(tune.size(), 10 * rate);

    // Two passes and a second to spare for the moment the music starts in the mixer.
    const LoopedPlayback played = playLooped("title-music.mp3", 2 * tune.size() + rate);
    ASSERT_EQ(played.problem, "");
    const std::vector<double>& out = played.samples;
    const std::size_t match = rate / 10;
    const std::size_t start = bestMatch(out, tune, match, 0, rate);

    // The tune's first 100 ms start again exactly one tune's length after they first did.
    const std::size_t expected = start + tune.size();
    const std::size_t window = rate / 10;
    const std::size_t again = bestMatch(out, tune, match, expected - window, expected + window);
    const double offsetMs =
        (static_cast<double>(again) - static_cast<double>(expected)) * 1000.0 / static_cast<double>(rate);
    EXPECT_LE(std::fabs(offsetMs), 3.0) << "the second pass starts " << offsetMs << " ms after the end of the first";

    // No stretch of silence across the seam (the tune itself never falls silent for 3 ms).
    const double quiet = std::pow(10.0, -60.0 / 20.0);
    std::size_t longestQuiet = 0;
    std::size_t run = 0;
    for (std::size_t i = expected - window; i < expected + window; ++i) {
        run = std::fabs(out[i]) < quiet ? run + 1 : 0;
        longestQuiet = std::max(longestQuiet, run);
    }
    EXPECT_LE(static_cast<double>(longestQuiet) * 1000.0 / static_cast<double>(rate), 3.0)
        << "a run of " << longestQuiet << " silent samples at the seam";

    // The level across the seam changes no more than it does from one 10 ms to the next
    // within the tune (the 99.9th percentile of those changes: the drum hits).
    const std::size_t slice = rate / 100;
    std::vector<double> levelSteps;
    for (std::size_t i = slice; i + slice <= tune.size(); i += slice) {
        levelSteps.push_back(std::fabs(dbfs(rmsOf(tune, i, slice)) - dbfs(rmsOf(tune, i - slice, slice))));
    }
    const std::size_t at = levelSteps.size() * 999 / 1000;
    std::nth_element(levelSteps.begin(), levelSteps.begin() + static_cast<std::ptrdiff_t>(at), levelSteps.end());
    const double ordinaryStep = levelSteps[at];
    const double seamStep = std::fabs(dbfs(rmsOf(out, expected, slice)) - dbfs(rmsOf(out, expected - slice, slice)));
    EXPECT_LE(seamStep, ordinaryStep) << "the level jumps " << seamStep << " dB at the seam; within the tune at most "
                                      << ordinaryStep << " dB (99.9th percentile)";
}

}  // namespace
}  // namespace content
