#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

/// One finger on the screen, from touch-down to lift. Locations are in design points (y up,
/// the running scene's space). Made by the event dispatcher; listeners may retain it.
class Touch : public Ref {
public:
    /// Autoreleased.
    static Touch* create(int id, const Vec2& location);

    /// Tells fingers apart while they are down.
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    /// The location before the latest move.
    Vec2 getPreviousLocation() const { return previous_; }
    /// Where the finger came down.
    Vec2 getStartLocation() const { return start_; }
    /// The latest move: location minus previous location.
    Vec2 getDelta() const { return location_ - previous_; }

    /// Moves the finger: the current location becomes the previous one.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}

    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
