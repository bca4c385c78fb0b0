#include "LibVantrel/JavaCall.h"

namespace Vantrel {

bool callStaticVoidJavaMethod(const std::string& /*classPath*/, const std::string& /*method*/,
                              const std::string& /*signature*/, const std::vector<std::string>& /*arguments*/) {
    return false;
}

}  // namespace Vantrel
