#pragma once

#include <string>
#include <vector>

namespace engine {

/// Where JavaBridge sends a call that no native stand-in answers: on Android, the JNI
/// implementation that reaches the app's Java classes. Main thread only.
class JavaBridgeBackend {
public:
    virtual ~JavaBridgeBackend() = default;

    /// Calls the static void method; returns whether it was found (nothing is called when it
    /// was not). The arguments are the method's string parameters, in order.
    virtual bool callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature, const std::vector<std::string>& args) = 0;
};

}  // namespace engine
