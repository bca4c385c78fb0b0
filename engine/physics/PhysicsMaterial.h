#pragma once

namespace engine {

/// Surface and mass properties of a body's shape. Density is mass per square point, so a
/// 100 x 100 point box of density 0.1 weighs 1000 mass units. Restitution and friction only
/// matter for bodies that collide (non-zero collision mask); sensors ignore them.
struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

}  // namespace engine
