#pragma once

#include <string>
#include <vector>

namespace Vantrel {

/// Calls a static Java method returning nothing through the engine's Java bridge, with string
/// arguments. Returns whether the method was found (and so called).
bool callStaticVoidJavaMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::vector<std::string>& arguments);

}  // namespace Vantrel
