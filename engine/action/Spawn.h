#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs actions together, all starting at once; it lasts as long as the longest child.
class Spawn : public ActionInterval {
public:
    /// The children are retained. Null children make the creation fail (null is returned and an
    /// error logged). Autoreleased.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Spawn* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn() = default;
    /// `create` without the null check.
    static Spawn* build(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> children_;
    // Per child: 0 not started, 1 running, 2 finished.
    std::vector<int> states_;
};

}  // namespace engine
