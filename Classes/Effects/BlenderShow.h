#pragma once

#include <functional>

namespace engine {
class Node;
class PhysicsBody;
class PhysicsWorld;
}  // namespace engine

class Target;

/// The blender's show. A jar rises from below the screen and everything that flies is sucked
/// into it while a whirl turns behind the foods; after a pause the jar sinks again and the show
/// removes itself, 2.5 s after it began.
///
/// The show owns its pictures, nodes and timing; what the blender does to the game (the fast
/// waves, no blade while the jar is up, the score of what it swallows) is the game scene's,
/// which the show tells through its callbacks. Its nodes are children of `stage`, the game
/// layer, which outlives the show's actions. Main thread only.
class BlenderShow {
public:
    /// While the jar is up the waves come this share of the usual interval apart.
    static constexpr float SPAWN_PACE_SHARE = 0.2f;

    struct Callbacks {
        /// The jar starts to rise and meets a blade built since the show began (a cleaver cut
        /// in the same swipe, say): it must be let go.
        std::function<void()> bladeMet;
        /// A whole target has arrived in the jar: it counts as a hit by the blender.
        std::function<void(Target*)> targetSwallowed;
        /// The jar starts to sink: the usual pace and the blade may come back.
        std::function<void()> sinking;
    };

    BlenderShow(engine::Node& stage, Callbacks callbacks);
    BlenderShow(const BlenderShow&) = delete;
    BlenderShow& operator=(const BlenderShow&) = delete;

    /// Builds the jar, its lid, contents and the whirl and runs the show; what flies in `world`
    /// when the jar starts to rise goes into it.
    void start(engine::PhysicsWorld* world);
    /// Flies the node of `body` (a target's model or a half) into the jar; a whole target is
    /// then handed to `targetSwallowed`, a half just disappears.
    void swallow(engine::PhysicsBody* body);

private:
    /// The rise: every body of `world` that flies goes into the jar.
    void suckIn(engine::PhysicsWorld* world);

    engine::Node& stage_;
    Callbacks callbacks_;
};
