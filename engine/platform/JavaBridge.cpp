#include "engine/platform/JavaBridge.h"

#include <map>
#include <tuple>

namespace engine {
namespace {

using Key = std::tuple<std::string, std::string, std::string>;

struct Registry {
    std::map<Key, JavaBridge::NativeMethod> methods;
    JavaBridge::CallObserver observer;
    std::unique_ptr<JavaBridgeBackend> backend;
};

Registry& registry() {
    // Built at the first call, so code that registers during static initialisation finds it ready.
    static Registry instance;
    return instance;
}

}  // namespace

bool JavaBridge::callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature, const std::vector<std::string>& args) {
    Call call{classPath, method, signature, args, false};
    const auto it = registry().methods.find(Key{classPath, method, signature});
    if (it != registry().methods.end()) {
        call.found = true;
        // A copy: the stand-in may register or remove methods while it runs.
        const NativeMethod function = it->second;
        // An empty function still counts as found: the call ends here and does not reach the
        // backend.
        if (function) function(args);
    } else if (registry().backend) {
        call.found = registry().backend->callStaticVoidMethod(classPath, method, signature, args);
    }
    // Copied first, so an observer that replaces or clears itself does not destroy the function
    // being run.
    if (const CallObserver observer = registry().observer) observer(call);
    return call.found;
}

void JavaBridge::registerStaticMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature, NativeMethod function) {
    registry().methods.insert_or_assign(Key{classPath, method, signature}, std::move(function));
}

void JavaBridge::unregisterStaticMethod(const std::string& classPath, const std::string& method,
                                        const std::string& signature) {
    registry().methods.erase(Key{classPath, method, signature});
}

bool JavaBridge::hasStaticMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature) {
    return registry().methods.count(Key{classPath, method, signature}) != 0;
}

void JavaBridge::reset() {
    registry().methods.clear();
    registry().observer = nullptr;
    registry().backend.reset();
}

void JavaBridge::setBackend(std::unique_ptr<JavaBridgeBackend> backend) { registry().backend = std::move(backend); }

void JavaBridge::setCallObserver(CallObserver observer) { registry().observer = std::move(observer); }

}  // namespace engine
