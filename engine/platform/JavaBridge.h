#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/JavaBridgeBackend.h"

namespace engine {

/// Calls static methods of the app's Java side. Where there is no Java side (the desktop, the
/// tests), the host registers native stand-ins under the same (class path, method, signature)
/// triple, so the game calls them exactly as it would on Android. A call that no stand-in
/// answers goes to the backend, if one is set (the JNI bridge on Android). Main thread only.
class JavaBridge {
public:
    /// A stand-in receives the call's string arguments.
    using NativeMethod = std::function<void(const std::vector<std::string>& args)>;

    /// One call made through the bridge, as an observer sees it.
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        std::vector<std::string> args;
        /// Whether a method was found (and called).
        bool found = false;
    };
    using CallObserver = std::function<void(const Call&)>;

    /// Calls the static void method `method` with JNI `signature` ("()V",
    /// "(Ljava/lang/String;)V") of `classPath` (slash form, "com/vantrel/UrlOpener").
    /// Returns whether the method was found; nothing is called when it was not.
    static bool callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature, const std::vector<std::string>& args = {});

    /// Registers (or replaces) a stand-in. The bridge keeps a copy of `function`.
    static void registerStaticMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature, NativeMethod function);
    static void unregisterStaticMethod(const std::string& classPath, const std::string& method,
                                       const std::string& signature);
    static bool hasStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature);
    /// Removes every stand-in, the observer and the backend (tests).
    static void reset();

    /// Hands the calls without a stand-in to `backend` (the bridge owns it); null removes it.
    static void setBackend(std::unique_ptr<JavaBridgeBackend> backend);

    /// Sees every call, found or not, after the method has run. An empty function removes it.
    static void setCallObserver(CallObserver observer);
};

}  // namespace engine
