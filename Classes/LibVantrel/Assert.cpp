/*
 * Formats the message of a failed check, logs it with its source position and returns to the
 * caller.
 */
#include "LibVantrel/Assert.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Vantrel {

void assertFailed(const char* file, const char* function, int line, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message;
    if (length > 0) {
        // One extra byte for the terminating zero: a length of 5 needs 6.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        message.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);

    engine::log("Assert failed: %s", message.c_str());
    engine::logMessage(engine::LogLevel::Error, "%s function:%s line:%d", file, function, line);
}

}  // namespace Vantrel
