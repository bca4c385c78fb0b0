#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs actions one after the other. Each child gets exactly its share of the time: time left
/// over when one ends goes to the next in the same frame, and instant children (calls) run in
/// the frame in which the time before them has run out. A child that stops the sequence (a call
/// that removes the node with cleanup) ends it at once: the later children never run.
class Sequence : public ActionInterval {
public:
    /// The children are retained. Null children make the creation fail (null is returned and an
    /// error logged). Autoreleased.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sequence() = default;
    /// `create` without the null check.
    static Sequence* build(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> children_;
    // Seconds from the start of the sequence to the end of each child.
    std::vector<double> ends_;
    // Children before this index have finished.
    std::size_t next_ = 0;
    bool nextStarted_ = false;
};

}  // namespace engine
