#pragma once

namespace Vantrel {

/// Reports a failed check without stopping the program: writes "Assert failed: <message>" to
/// the debug log, then an error-level line naming the source file, the function and the line.
/// `format` is printf style. Main thread or any thread.
void assertFailed(const char* file, const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

}  // namespace Vantrel

/// A check that logs and goes on when `condition` is false. The message is printf style:
/// VANTREL_ASSERT(root != nullptr, "There was an error while reading %s", name);
#define VANTREL_ASSERT(condition, ...)                                          \
    do {                                                                        \
        if (!(condition)) {                                                     \
            ::Vantrel::assertFailed(__FILE__, __func__, __LINE__, __VA_ARGS__); \
        }                                                                       \
    } while (false)
