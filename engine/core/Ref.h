#pragma once

namespace engine {

/// Base of every reference-counted engine object. A new object has one reference, owned by
/// whoever called `new`; `autorelease` hands that reference to the frame's autorelease pool,
/// which releases it when the director drains the pool at the end of the frame.
/// Main thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; the object deletes itself when the count reaches zero.
    void release();
    /// Hands one reference to the current autorelease pool. Returns this for chaining.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned int referenceCount_ = 1;
};

}  // namespace engine
