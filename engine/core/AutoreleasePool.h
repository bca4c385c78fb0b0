#pragma once

#include <vector>

namespace engine {

class Ref;

/// Holds the references handed over by `Ref::autorelease` until `drain`, which the director
/// calls once per frame after drawing. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    /// Releases every object added so far. Objects autoreleased while draining wait for the
    /// next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
