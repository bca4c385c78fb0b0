/*
 * Runs a particle effect as a scene node: loads its settings and picture, emits and moves
 * particles in update, and draws them as textured quads in one call. Creation goes from file text
 * to property list to ParticleConfig, then through initWithConfig, which seeds the random stream
 * before the first particle. After that update changes the particle array and draw reads it. Free
 * particles carry the node's transform from their birth, while relative ones use the current
 * transform. Particle order in the array carries no meaning, because dead ones are replaced by the
 * last.
 */
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Together these two fix the seed of the next system: the base seed plus the number of systems
// created since it was set. Creating the systems in another order therefore gives them other
// streams.
std::uint64_t defaultSeed = 0x5EED'0000'0000'0001ull;
std::uint64_t systemsCreated = 0;

float clampUnit(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F clampColor(const Color4F& c) { return {clampUnit(c.r), clampUnit(c.g), clampUnit(c.b), clampUnit(c.a)}; }

// Scales a 0 to 1 value to a byte, rounding to nearest: 0.5 with a scale of 255 gives 128, and
// with a scale of 128 gives 64. Clamping first keeps the result within 0 to `scale`, so the cast
// cannot wrap.
std::uint8_t toByte(float unit, std::uint8_t scale) {
    return static_cast<std::uint8_t>(std::lround(clampUnit(unit) * static_cast<float>(scale)));
}

}  // namespace

// Restarting the count makes the next system created get the first stream of the new seed, so
// setting the same seed again replays the same effects.
void ParticleSystem::setDefaultRandomSeed(std::uint64_t seed) {
    defaultSeed = seed;
    systemsCreated = 0;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    const auto text = FileUtils::getInstance()->getStringFromFile(plistFile);
    if (!text) {
        logMessage(LogLevel::Error, "ParticleSystem: particle file \"%s\" not found in the search paths",
                   plistFile.c_str());
        return nullptr;
    }
    std::string error;
    const auto root = readPropertyList(*text, &error);
    if (!root || !root->isMap()) {
        logMessage(LogLevel::Error, "ParticleSystem: \"%s\" is not a property list with one dictionary: %s",
                   plistFile.c_str(), root ? "the root is not a dict" : error.c_str());
        return nullptr;
    }
    const auto config = ParticleConfig::fromValueMap(root->asMap(), plistFile);
    if (!config) return nullptr;
    return createWithConfig(*config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* system = new ParticleSystem();
    if (system->initWithConfig(config)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    // Each system gets its own stream of the fixed sequence, so two systems side by side
    // do not move in lockstep, and a run repeats exactly.
    ParticleRandom seeder(defaultSeed + systemsCreated++);
    random_.seed(seeder.next());
    setAnchorPoint(Vec2{0.5f, 0.5f});
    setConfig(config);
    resetSystem();
    scheduleUpdate();
    return true;
}

void ParticleSystem::setConfig(const ParticleConfig& config) {
    // Copied before config_ is overwritten, to tell below whether the picture changed. On the
    // first call the old name is empty, so a config without a texture name loads nothing.
    const std::string oldTexture = config_.texture;
    config_ = config;
    // The clamp must come before the reserve: a negative count cast to size_t would ask for an
    // enormous array.
    config_.maxParticles = std::max(config_.maxParticles, 0);
    config_.emissionRate = std::max(config_.emissionRate, 0.0f);
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
    if (oldTexture != config_.texture) loadTexture();
}

void ParticleSystem::loadTexture() {
    // Dropped first, so that a failed load leaves no picture and draw falls back to untextured
    // squares instead of showing the previous one.
    frame_.reset();
    if (config_.texture.empty()) return;
    // A picture packed in a loaded sprite sheet wins over a file of the same name.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(config_.texture)) {
        frame_.reset(frame);
        return;
    }
    if (Texture* texture = TextureCache::getInstance()->addImage(config_.texture)) {
        frame_.reset(SpriteFrame::create(texture, Rect{0.0f, 0.0f, static_cast<float>(texture->getPixelsWide()),
                                                       static_cast<float>(texture->getPixelsHigh())}));
        return;
    }
    logMessage(LogLevel::Error,
               "ParticleSystem: particle picture \"%s\" is neither a sprite frame nor a file; "
               "particles are drawn as plain squares",
               config_.texture.c_str());
}

// Lowering the count cuts particles off the end of the array at once, and these are not
// necessarily the oldest. The emission rate stays as it was.
void ParticleSystem::setTotalParticles(int count) {
    config_.maxParticles = std::max(count, 0);
    if (particles_.size() > static_cast<std::size_t>(config_.maxParticles)) {
        particles_.resize(static_cast<std::size_t>(config_.maxParticles));
    }
}

// Starts the effect over with no particles. The random stream is not reseeded, so a second run
// differs from the first.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    particles_.clear();
}

// Ends emission but leaves the living particles, which update keeps moving until their time runs
// out.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0.0f;
}

// An index past the last particle gives the zero point. An index does not follow one particle over
// time, since update moves the last particle into the place of a dead one.
Vec2 ParticleSystem::getParticleWorldPosition(std::size_t index) const {
    if (index >= particles_.size()) return Vec2{};
    const Particle& p = particles_[index];
    return config_.positionType == PositionType::Free ? p.birthTransform.apply(p.position)
                                                      : getNodeToWorldTransform().apply(p.position);
}

// Each random call takes the next number of this system's stream, so adding, removing or
// reordering one changes the later particles for a given seed. The braced lists evaluate left to
// right, which keeps the order of draws inside them fixed too.
void ParticleSystem::emit(const AffineTransform& nodeToWorld) {
    const ParticleConfig& c = config_;
    Particle p;
    const float life = std::max(0.0f, c.life + c.lifeVar * random_.minusOneToOne());
    // A particle with no life still lives one step; this keeps the rates below finite.
    const float span = std::max(life, 1e-4f);
    p.timeToLive = life;
    p.position = Vec2{c.sourceVar.x * random_.minusOneToOne(), c.sourceVar.y * random_.minusOneToOne()};

    const Color4F start = clampColor({c.startColor.r + c.startColorVar.r * random_.minusOneToOne(),
                                      c.startColor.g + c.startColorVar.g * random_.minusOneToOne(),
                                      c.startColor.b + c.startColorVar.b * random_.minusOneToOne(),
                                      c.startColor.a + c.startColorVar.a * random_.minusOneToOne()});
    const Color4F end = clampColor({c.endColor.r + c.endColorVar.r * random_.minusOneToOne(),
                                    c.endColor.g + c.endColorVar.g * random_.minusOneToOne(),
                                    c.endColor.b + c.endColorVar.b * random_.minusOneToOne(),
                                    c.endColor.a + c.endColorVar.a * random_.minusOneToOne()});
    p.color = start;
    // Changes are stored as rates per second over the life: alpha going from 1 to 0 in 2 seconds
    // gives -0.5. The ends are clamped before the rate is taken, so the fade runs between values
    // that can be shown.
    p.colorPerSecond = {(end.r - start.r) / span, (end.g - start.g) / span, (end.b - start.b) / span,
                        (end.a - start.a) / span};

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVar * random_.minusOneToOne());
    p.size = startSize;
    // With KEEP_START no rate is set and no random number is drawn for the end size.
    if (c.endSize != ParticleConfig::KEEP_START) {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * random_.minusOneToOne());
        p.sizePerSecond = (endSize - startSize) / span;
    }
    const float startSpin = c.startSpin + c.startSpinVar * random_.minusOneToOne();
    const float endSpin = c.endSpin + c.endSpinVar * random_.minusOneToOne();
    p.rotation = startSpin;
    p.rotationPerSecond = (endSpin - startSpin) / span;

    const float angle = degreesToRadians(c.angle + c.angleVar * random_.minusOneToOne());
    if (c.mode == EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * random_.minusOneToOne();
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * random_.minusOneToOne();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random_.minusOneToOne();
    } else {
        const float startRadius = c.startRadius + c.startRadiusVar * random_.minusOneToOne();
        p.radius = startRadius;
        if (c.endRadius != ParticleConfig::KEEP_START) {
            const float endRadius = c.endRadius + c.endRadiusVar * random_.minusOneToOne();
            p.radiusPerSecond = (endRadius - startRadius) / span;
        }
        p.angle = angle;
        p.radiansPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVar * random_.minusOneToOne());
        // Replaces the position drawn from sourceVar above: in radius mode a particle starts on
        // its circle around the emitter, and the source spread has no effect.
        p.position = Vec2{std::cos(angle), std::sin(angle)} * startRadius;
    }
    // Free particles are simulated around the emitter's spot at birth (the source spread
    // included) and drawn through the node's transform of that moment.
    if (c.positionType == PositionType::Free) p.birthTransform = nodeToWorld;
    particles_.push_back(p);
}

// Emits first, then checks the duration, then moves the particles, so one emitted in this call is
// also moved and aged by the full `dt` here.
void ParticleSystem::update(float dt) {
    if (dt < 0.0f) return;
    const bool freeParticles = config_.positionType == PositionType::Free;
    if (active_ && config_.emissionRate > 0.0f) {
        const float interval = 1.0f / config_.emissionRate;
        const auto limit = static_cast<std::size_t>(config_.maxParticles);
        // Time is not saved up while the system is full; otherwise a burst would follow as soon as
        // particles died.
        if (particles_.size() < limit) emitCounter_ += dt;
        // A node-to-world walk is paid once per frame, not per particle.
        const AffineTransform nodeToWorld = freeParticles ? getNodeToWorldTransform() : AffineTransform{};
        // The remainder carries over, which keeps the average rate independent of the frame
        // length. At 100 per second the interval is 0.01, so a counter of 0.035 emits three
        // particles and keeps about 0.005.
        while (particles_.size() < limit && emitCounter_ > interval) {
            emit(nodeToWorld);
            emitCounter_ -= interval;
        }
    }
    if (active_) {
        elapsed_ += dt;
        // The infinite duration is -1, which elapsed time would exceed at once, so it has to be
        // excluded before the comparison.
        if (config_.duration != DURATION_INFINITY && elapsed_ > config_.duration) stopSystem();
    }

    const Vec2 gravity = config_.gravity;
    std::size_t i = 0;
    while (i < particles_.size()) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // Removal in constant time: the last particle takes this place, and `i` stays put so
            // that the moved one gets its step as well. The reference must not be used after the
            // pop, as it may name the removed slot.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (config_.mode == EmitterMode::Gravity) {
            // The radial direction points away from the emitter (the node's origin); the
            // tangential one turns it a quarter counter-clockwise.
            const Vec2 radial = p.position.normalized();
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 acceleration = gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
            // Velocity changes first and the position uses the new value. From rest, an
            // acceleration of -100 with a `dt` of 0.1 gives a velocity of -10 and a move of -1 in
            // the same step.
            p.velocity += acceleration * dt;
            p.position += p.velocity * dt;
        } else {
            p.angle += p.radiansPerSecond * dt;
            p.radius += p.radiusPerSecond * dt;
            // The position is rebuilt from angle and radius at each step, so gravity and the
            // accelerations play no part in this mode. A radius that falls below zero puts the
            // particle on the opposite side.
            p.position = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
        }
        // The rates do not stop at the end colour, so the clamp keeps a step that overshoots
        // within 0 to 1.
        p.color = clampColor({p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                              p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt});
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
        ++i;
    }

    if (isFinished() && autoRemoveOnFinish_ && getParent() != nullptr) {
        // The scheduler keeps this update's entry until its pass ends, so going away here is
        // safe; nothing may touch the node after this line.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (particles_.empty() || getDisplayedOpacity() == 0) return;
    const bool freeParticles = config_.positionType == PositionType::Free;
    const Color3B tint = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    // The order matches `corners` below: x grows first, then y. Without a frame the full unit
    // square is used.
    Vec2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    if (frame_) {
        uv[0] = frame_->textureCoordAt(0.0f, 0.0f);
        uv[1] = frame_->textureCoordAt(1.0f, 0.0f);
        uv[2] = frame_->textureCoordAt(0.0f, 1.0f);
        uv[3] = frame_->textureCoordAt(1.0f, 1.0f);
    }
    // Clearing keeps the capacity, so both buffers are reused from one draw to the next.
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(particles_.size() * 4);
    indices_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const AffineTransform& toWorld = freeParticles ? p.birthTransform : worldTransform;
        const float half = p.size * 0.5f;
        // Clockwise rotation in degrees, as for nodes.
        const float radians = -degreesToRadians(p.rotation);
        // Cosine and sine already include the half size. For size 16 without rotation `cs` is 8
        // and `sn` is 0, and the corners are (-8,-8), (8,-8), (-8,8) and (8,8).
        const float cs = std::cos(radians) * half;
        const float sn = std::sin(radians) * half;
        const Vec2 corners[4] = {{-cs + sn, -sn - cs}, {cs + sn, sn - cs}, {-cs - sn, -sn + cs}, {cs - sn, sn + cs}};
        // The node's tint multiplies the colour channels, and its opacity is the scale for alpha:
        // a particle alpha of 0.5 under an opacity of 200 gives 100.
        const Color4B color{toByte(p.color.r * static_cast<float>(tint.r) / 255.0f, 255),
                            toByte(p.color.g * static_cast<float>(tint.g) / 255.0f, 255),
                            toByte(p.color.b * static_cast<float>(tint.b) / 255.0f, 255), toByte(p.color.a, opacity)};
        const int base = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            // Vertices are stored in world space, which lets particles with different birth
            // transforms share one draw call.
            vertices_.push_back(Vertex{toWorld.apply(p.position + corners[k]), color, uv[k]});
        }
        // Two triangles share the diagonal between corners 1 and 2. For the second particle `base`
        // is 4, giving 4, 5, 6 and 6, 5, 7.
        for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
    }
    renderer.drawTriangles(frame_ ? frame_->getTexture() : nullptr, config_.blend, vertices_, indices_);
}

}  // namespace engine
