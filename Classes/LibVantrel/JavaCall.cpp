/*
 * Passes a static Java call unchanged to the engine's bridge and returns its result, sparing
 * callers the bridge header.
 */
#include "LibVantrel/JavaCall.h"

#include "engine/platform/JavaBridge.h"

namespace Vantrel {

bool callStaticVoidJavaMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::vector<std::string>& arguments) {
    return engine::JavaBridge::callStaticVoidMethod(classPath, method, signature, arguments);
}

}  // namespace Vantrel
