#pragma once

#include <jni.h>

#include <utility>

namespace engine {

/// Owns one JNI local reference and deletes it when it goes out of scope. A thread that called
/// into the VM from native code (the game's main thread) never returns to Java between frames,
/// so its local references are not freed for it: every one must be deleted by hand, or the
/// local reference table fills up and the VM aborts.
template <typename T>
class JniLocalRef {
public:
    /// `object` may be null (a failed lookup); nothing is deleted then.
    JniLocalRef(JNIEnv* env, T object) : env_(env), object_(object) {}
    ~JniLocalRef() {
        if (object_ != nullptr) env_->DeleteLocalRef(object_);
    }

    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;
    JniLocalRef(JniLocalRef&& other) noexcept : env_(other.env_), object_(std::exchange(other.object_, nullptr)) {}
    JniLocalRef& operator=(JniLocalRef&&) = delete;

    T get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    JNIEnv* env_;
    T object_;
};

}  // namespace engine
