#pragma once

#include <optional>
#include <string>

#include "engine/core/Types.h"
#include "engine/platform/Value.h"
#include "engine/render/Renderer.h"

namespace engine {

/// How particles move: pushed by speed and accelerations, or circling the emitter.
enum class EmitterMode { Gravity, Radius };
/// `Free`: a particle stays where it was born in the world when the emitter moves.
/// `Relative`: particles move with the emitter.
enum class PositionType { Free, Relative };

/// Everything a particle file says (see PARTICLE_FORMAT.md for the keys and defaults). Angles
/// in degrees (0 right, 90 up), lengths in points, times in seconds, colours 0 to 1; every
/// `...Var` is a symmetric variance. A plain value type.
struct ParticleConfig {
    static constexpr float DURATION_INFINITY = -1.0f;
    /// `endSize` / `endRadius` with this value keep the start value.
    static constexpr float KEEP_START = -1.0f;

    std::string texture;
    BlendMode blend = BlendMode::Normal;
    EmitterMode mode = EmitterMode::Gravity;
    PositionType positionType = PositionType::Free;
    float duration = DURATION_INFINITY;
    int maxParticles = 100;
    float emissionRate = 100.0f;
    float life = 1.0f, lifeVar = 0.0f;
    Vec2 sourceVar;
    float startSize = 16.0f, startSizeVar = 0.0f;
    float endSize = KEEP_START, endSizeVar = 0.0f;
    Color4F startColor{1.0f, 1.0f, 1.0f, 1.0f}, startColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F endColor{1.0f, 1.0f, 1.0f, 0.0f}, endColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    float startSpin = 0.0f, startSpinVar = 0.0f, endSpin = 0.0f, endSpinVar = 0.0f;
    float angle = 90.0f, angleVar = 0.0f;
    // gravity mode
    Vec2 gravity;
    float speed = 0.0f, speedVar = 0.0f;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    // radius mode
    float startRadius = 0.0f, startRadiusVar = 0.0f;
    float endRadius = KEEP_START, endRadiusVar = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;

    /// Reads the dictionary of a particle file. Keys that are absent take their defaults; a key
    /// whose value cannot be read is logged (naming `fileName` and the key) and takes its
    /// default too. Nothing, with a log line, when the required "texture" is missing.
    static std::optional<ParticleConfig> fromValueMap(const ValueMap& map, const std::string& fileName);
};

}  // namespace engine
