/*
 * Turns the dictionary of a particle file into a ParticleConfig. The config starts out with its
 * member defaults, and the Reader overwrites a field when its key is present and readable, so a
 * bad value costs one log line and not the whole effect. The texture name is the exception:
 * without it there is no config. The particle count has to be read and clamped, and the life read,
 * before the emission rate, whose default is computed from both.
 */
#include "engine/particle/ParticleConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/PropertyList.h"

namespace engine {
namespace {

// A bad file must not make the engine allocate without bound.
constexpr int kParticleLimit = 10000;

// Typed access to the dictionary. Each reading method leaves `out` untouched when the key is
// absent or unreadable, so the caller must put the default there first.
class Reader {
public:
    Reader(const ValueMap& map, const std::string& fileName) : map_(map), fileName_(fileName) {}

    void number(const char* key, float& out) const {
        const Value* value = find(key);
        if (value == nullptr) return;
        // Infinity and NaN are refused as well, since they would spread through the arithmetic
        // done with the settings.
        if (!value->isNumber() || !std::isfinite(value->asFloat())) {
            complain(key, "a number");
            return;
        }
        out = value->asFloat();
    }
    void integer(const char* key, int& out) const {
        const Value* value = find(key);
        if (value == nullptr) return;
        if (!value->isNumber()) {
            complain(key, "an integer");
            return;
        }
        out = value->asInt();
    }
    void point(const char* key, Vec2& out) const {
        const Value* value = find(key);
        if (value == nullptr) return;
        const auto parsed = parseVec2String(value->asString());
        if (!parsed) {
            complain(key, "a point \"{x,y}\"");
            return;
        }
        out = *parsed;
    }
    void color(const char* key, Color4F& out) const {
        const Value* value = find(key);
        if (value == nullptr) return;
        const auto parsed = parseColorString(value->asString());
        if (!parsed) {
            complain(key, "a colour \"{r,g,b,a}\"");
            return;
        }
        out = *parsed;
    }
    // The pointer refers into the map and is valid as long as the map is neither destroyed nor
    // loses that entry.
    const Value* find(const char* key) const {
        const auto found = map_.find(key);
        return found == map_.end() ? nullptr : &found->second;
    }
    void complain(const char* key, const char* expected) const {
        logMessage(LogLevel::Error, "ParticleSystem: \"%s\" key \"%s\" is not %s; using the default", fileName_.c_str(),
                   key, expected);
    }

private:
    // Both members are references, so the map and the name must outlive the Reader; fromValueMap
    // keeps it as a local for that reason.
    const ValueMap& map_;
    const std::string& fileName_;
};

}  // namespace

std::optional<ParticleConfig> ParticleConfig::fromValueMap(const ValueMap& map, const std::string& fileName) {
    const Reader read(map, fileName);
    ParticleConfig c;
    const Value* texture = read.find("texture");
    if (texture == nullptr || !texture->isString() || texture->asString().empty()) {
        logMessage(LogLevel::Error, "ParticleSystem: \"%s\" has no \"texture\" key naming the particle picture",
                   fileName.c_str());
        return std::nullopt;
    }
    c.texture = texture->asString();

    if (const Value* blend = read.find("blend")) {
        // Spelling out the default name is accepted silently; another word is logged and the
        // default stays.
        if (blend->asString() == "additive") c.blend = BlendMode::Additive;
        else if (blend->asString() != "normal") read.complain("blend", "\"normal\" or \"additive\"");
    }
    if (const Value* mode = read.find("mode")) {
        if (mode->asString() == "radius") c.mode = EmitterMode::Radius;
        else if (mode->asString() != "gravity") read.complain("mode", "\"gravity\" or \"radius\"");
    }
    if (const Value* type = read.find("positionType")) {
        if (type->asString() == "relative") c.positionType = PositionType::Relative;
        else if (type->asString() != "free") read.complain("positionType", "\"free\" or \"relative\"");
    }
    read.number("duration", c.duration);
    read.integer("maxParticles", c.maxParticles);
    // A file asking for 50000 particles gets 10000, and one asking for -5 gets 0.
    c.maxParticles = std::clamp(c.maxParticles, 0, kParticleLimit);
    read.number("life", c.life);
    read.number("lifeVar", c.lifeVar);
    // By default the rate fills the system once per lifetime: 200 particles with a life of 4
    // seconds give 50 per second. A life of zero or less gives a rate of 0 and avoids the
    // division.
    c.emissionRate = c.life > 0.0f ? static_cast<float>(c.maxParticles) / c.life : 0.0f;
    // An unreadable "emissionRate" keeps the rate computed above, not the 100 of the struct.
    read.number("emissionRate", c.emissionRate);
    // A negative rate from the file means no emission.
    c.emissionRate = std::max(c.emissionRate, 0.0f);
    read.point("sourceVar", c.sourceVar);
    read.number("startSize", c.startSize);
    read.number("startSizeVar", c.startSizeVar);
    read.number("endSize", c.endSize);
    read.number("endSizeVar", c.endSizeVar);
    read.color("startColor", c.startColor);
    read.color("startColorVar", c.startColorVar);
    read.color("endColor", c.endColor);
    read.color("endColorVar", c.endColorVar);
    read.number("startSpin", c.startSpin);
    read.number("startSpinVar", c.startSpinVar);
    read.number("endSpin", c.endSpin);
    read.number("endSpinVar", c.endSpinVar);
    read.number("angle", c.angle);
    read.number("angleVar", c.angleVar);
    read.point("gravity", c.gravity);
    read.number("speed", c.speed);
    read.number("speedVar", c.speedVar);
    read.number("radialAccel", c.radialAccel);
    read.number("radialAccelVar", c.radialAccelVar);
    read.number("tangentialAccel", c.tangentialAccel);
    read.number("tangentialAccelVar", c.tangentialAccelVar);
    read.number("startRadius", c.startRadius);
    read.number("startRadiusVar", c.startRadiusVar);
    read.number("endRadius", c.endRadius);
    read.number("endRadiusVar", c.endRadiusVar);
    read.number("rotatePerSecond", c.rotatePerSecond);
    read.number("rotatePerSecondVar", c.rotatePerSecondVar);
    return c;
}

}  // namespace engine
