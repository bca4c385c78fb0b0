#include "KravixRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace KravixRules {

int throwDirection(float x, float width) { return x > 0.5f * width ? -1 : 1; }

float throwSpread(float x, float width) { return std::fabs(0.5f * width - std::fabs(x)) / width * 0.5f + 1.0f; }

engine::Vec2 throwImpulse(int h, int v, float x, float width, float mass) {
    const float m = 0.8f * mass;
    const int horizontal = h * throwDirection(x, width);
    return {static_cast<float>(horizontal) * throwSpread(x, width) * m, static_cast<float>(v) * m};
}

std::array<int, 2> verticalStrengthRange(float throwSpeedFactor) {
    return {static_cast<int>(1200.0f * throwSpeedFactor), static_cast<int>(1500.0f * throwSpeedFactor)};
}

float throwStartY(const engine::Size& size) { return 10.0f - std::max(size.width, size.height) / 2.0f; }

engine::Vec2 fragmentAVelocity(const engine::Vec2& velocity) {
    return {velocity.x, 0.8f * velocity.y + std::fabs(0.2f * velocity.y)};
}

engine::Vec2 fragmentBVelocity(const engine::Vec2& velocity) {
    return {velocity.x, 0.8f * velocity.y - std::fabs(0.2f * velocity.y)};
}

float fragmentASpin(float rotation, int direction) { return -static_cast<float>(direction) * rotation; }

float fragmentBSpin(float rotation, int direction) { return static_cast<float>(direction) * rotation; }

int cutDirection(const std::vector<engine::Vec2>& path, const engine::Vec2& centre, float reach, float bladeX) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const engine::Vec2 from = path[i];
        const engine::Vec2 along = path[i + 1] - from;
        const float lengthSquared = along.x * along.x + along.y * along.y;
        float t = 0.0f;
        if (lengthSquared > 0.0f) {
            const engine::Vec2 toCentre = centre - from;
            t = std::clamp((toCentre.x * along.x + toCentre.y * along.y) / lengthSquared, 0.0f, 1.0f);
        }
        const engine::Vec2 closest = from + along * t;
        if (closest.distance(centre) > reach) continue;
        if (along.x > 0.0f) return 1;
        if (along.x < 0.0f) return -1;
        return closest.x < centre.x ? 1 : -1;
    }
    return bladeX < centre.x ? 1 : -1;
}

LevelWrap wrapLevel(int level, int levelCount, int levelCycle) {
    if (levelCount <= 0 || level <= levelCount) return {level, levelCycle};
    int current = level % (levelCount + 1) + 1;
    // One past the last level is no level: it is the first level of the new cycle, as the
    // request just after the last level is.
    if (current > levelCount) current = 1;
    return {current, levelCycle + 1};
}

int stageNumber(int levelCycle, int levelCount, int currentLevel) { return levelCycle * levelCount + currentLevel; }

int earnedStage(int startLevel, float score) { return startLevel + static_cast<int>(score) / 100; }

LevelWrap levelOfStage(int stage, int levelCount) {
    if (levelCount <= 0 || stage < 1) return {stage, 0};
    return {(stage - 1) % levelCount + 1, (stage - 1) / levelCount};
}

float neededScore(int levelCycle, int levelCount, int currentLevel, int startLevel) {
    return static_cast<float>((levelCycle * levelCount + currentLevel - startLevel + 1) * 100);
}

std::string rankPictureForBest(int best) {
    if (best >= 1000) return "level3.png";
    if (best >= 500) return "level2.png";
    return "level1.png";
}

std::array<int, 3> medalProgress(int best) {
    return {std::min(best, 100), std::min(best / 500 * 100, 100), std::min(best / 1000 * 100, 100)};
}

std::string scoreText(float score) {
    // Fixed notation with no decimals, as a stream set to std::fixed and precision 0 writes it
    // (a stream's default would write a million as "1e+06"); formatted without a stream, which
    // costs more to make than the text: the score changes fifty times in the frame the
    // blender's jar fills.
    std::array<char, 64> text{};
    // A whole number (every score is one) is written as its integer is: the same digits.
    constexpr float WHOLE_LIMIT = 1.0e15f;
    if (score >= 0.0f && score < WHOLE_LIMIT && !std::signbit(score) && std::floor(score) == score) {
        const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), static_cast<long long>(score));
        if (error == std::errc{}) return std::string(text.data(), end);
    }
    const int length = std::snprintf(text.data(), text.size(), "%.0f", static_cast<double>(score));
    if (length <= 0) return {};
    return std::string(text.data(), std::min(static_cast<std::size_t>(length), text.size() - 1));
}

}  // namespace KravixRules
