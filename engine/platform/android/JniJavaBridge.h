#pragma once

#include <jni.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JavaBridgeBackend.h"

namespace engine {

/// The Android side of JavaBridge: calls static void methods of the app's Java classes through
/// JNI. It finds the class by its slash path, looks the static method up by name and
/// signature, makes Java strings of the UTF-8 arguments, calls, and deletes every local
/// reference it made. A missing class or method, or a signature whose parameters are not all
/// strings, calls nothing. Main thread only: it uses the JNI environment of the calling
/// thread, which must be attached to the VM (SDL's main thread on Android is).
class JniJavaBridge final : public JavaBridgeBackend {
public:
    /// `vm` is the process's Java VM; it must outlive the bridge.
    explicit JniJavaBridge(JavaVM* vm);

    bool callStaticVoidMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::vector<std::string>& args) override;

    /// The number of parameters of a "(Ljava/lang/String;...)V" signature, or nothing for any
    /// other signature (another parameter or result type, or malformed text).
    static std::optional<std::size_t> countStringParameters(const std::string& signature);

    /// UTF-16 of UTF-8 text, the form Java strings hold; malformed bytes become U+FFFD.
    /// (JNI's NewStringUTF expects "modified UTF-8" and would garble or reject characters
    /// outside the Basic Multilingual Plane.)
    static std::u16string toUtf16(const std::string& utf8);

private:
    JNIEnv* currentEnvironment() const;

    JavaVM* vm_;
};

}  // namespace engine
