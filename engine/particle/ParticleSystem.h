#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/particle/ParticleConfig.h"
#include "engine/particle/ParticleRandom.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that emits particles as a particle file describes (PARTICLE_FORMAT.md). Particles
/// are simulated in the node's own space, so the node's scale and rotation apply to the whole
/// effect (sizes, speeds, gravity). With `PositionType::Relative` they are drawn through the
/// node's current transform and move with it; with `Free` each keeps the transform of the
/// moment it was born, so it stays where it was born when the emitter moves.
///
/// Runs through a per-frame update while the node is in the running scene. Emission stops when
/// the duration has passed (never for `DURATION_INFINITY`); once the last particle has died
/// the system removes itself from its parent unless `setAutoRemoveOnFinish(false)`.
/// Random numbers come from the system's own generator: every system starts from a fixed seed
/// (see `setDefaultRandomSeed`) so runs repeat exactly. Drawn as one batch of textured quads.
/// Reference counted like every node; main thread only.
class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = ParticleConfig::DURATION_INFINITY;

    /// One live particle. Positions and sizes in the node's points (for free particles, in
    /// the space of the node as it was at the particle's birth).
    struct Particle {
        Vec2 position;
        Vec2 velocity;  // gravity mode, points/s
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        float angle = 0.0f;             // radius mode, radians
        float radiansPerSecond = 0.0f;  // radius mode
        float radius = 0.0f;
        float radiusPerSecond = 0.0f;
        Color4F color;
        Color4F colorPerSecond;
        float size = 0.0f;  // diameter
        float sizePerSecond = 0.0f;
        float rotation = 0.0f;  // degrees, clockwise
        float rotationPerSecond = 0.0f;
        float timeToLive = 0.0f;
        AffineTransform birthTransform;  // free particles: node space to world at birth
    };

    /// Reads the particle file (found through FileUtils). Null, with a log line naming the
    /// file, when it cannot be found or read. Autoreleased.
    static ParticleSystem* create(const std::string& plistFile);
    /// A system with this configuration. Autoreleased.
    static ParticleSystem* createWithConfig(const ParticleConfig& config);

    /// Seed of the next system created (each new system takes the next of a fixed sequence
    /// that starts from this seed). Tests and the game's seeded runs set it.
    static void setDefaultRandomSeed(std::uint64_t seed);
    /// Restarts this system's generator.
    void setRandomSeed(std::uint64_t seed) { random_.seed(seed); }

    ~ParticleSystem() override;

    // --- emission --------------------------------------------------------------------------
    /// Seconds of emission from the start (or from `resetSystem`); DURATION_INFINITY for ever.
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    /// Particles per second.
    void setEmissionRate(float rate) { config_.emissionRate = rate > 0.0f ? rate : 0.0f; }
    float getEmissionRate() const { return config_.emissionRate; }
    /// Live particles at most.
    void setTotalParticles(int count);
    int getTotalParticles() const { return config_.maxParticles; }
    void setEmitterMode(EmitterMode mode) { config_.mode = mode; }
    EmitterMode getEmitterMode() const { return config_.mode; }
    void setPositionType(PositionType type) { config_.positionType = type; }
    PositionType getPositionType() const { return config_.positionType; }
    void setBlendMode(BlendMode blend) { config_.blend = blend; }
    BlendMode getBlendMode() const { return config_.blend; }
    /// The whole configuration; changes apply to particles born afterwards.
    const ParticleConfig& getConfig() const { return config_; }
    void setConfig(const ParticleConfig& config);

    /// Removes itself from its parent (with cleanup) once finished; true by default.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    /// Starts emitting again from the beginning; live particles are dropped.
    void resetSystem();
    /// Stops emitting; live particles live out their lives.
    void stopSystem();
    /// True while emitting.
    bool isActive() const { return active_; }
    /// True when emission has stopped and no particle is left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    std::size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    /// Where the particle is now, in world points.
    Vec2 getParticleWorldPosition(std::size_t index) const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    ParticleSystem() = default;
    bool initWithConfig(const ParticleConfig& config);

private:
    void emit(const AffineTransform& nodeToWorld);
    void loadTexture();

    ParticleConfig config_;
    RefPtr<SpriteFrame> frame_;
    ParticleRandom random_;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = true;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
