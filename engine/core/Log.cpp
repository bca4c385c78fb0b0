/*
 * Formats printf-style lines and hands them to the installed sink or to stderr. A message is first
 * checked against the minimum level, then formatted with the mutex free, then checked again and
 * written under the mutex, so lines from several threads do not mix.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel minimum = LogLevel::Debug;
};

// Built on first use, so logging works even while other static objects are being constructed.
LogState& state() {
    static LogState logState;
    return logState;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// Marked as printf-like so that the compiler checks the callers' patterns, not this one.
__attribute__((format(printf, 1, 0))) std::string format(const char* pattern, std::va_list args) {
    // Most lines fit the stack buffer, so they are formatted once; longer ones a second time.
    std::array<char, 512> small{};
    // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for a
    // second pass.
    std::va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(small.data(), small.size(), pattern, copy);
    va_end(copy);
    if (length <= 0) return {};
    const auto size = static_cast<std::size_t>(length);
    // The length leaves out the terminator: 511 characters fit the buffer, 512 need the second
    // pass.
    if (size < small.size()) return std::string(small.data(), size);
    std::vector<char> buffer(size + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
    return std::string(buffer.data(), size);
}

bool wanted(LogLevel level) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return level >= s.minimum;
}

void write(LogLevel level, const std::string& line) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) return;
    if (s.sink) {
        // The sink runs with the mutex held, so it must not log or change the log settings itself.
        s.sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

}  // namespace

void logMessage(LogLevel level, const char* pattern, ...) {
    if (!wanted(level)) return;  // a filtered line is not even formatted
    std::va_list args;
    va_start(args, pattern);
    const std::string line = format(pattern, args);
    va_end(args);
    write(level, line);
}

void log(const char* pattern, ...) {
    if (!wanted(LogLevel::Debug)) return;
    std::va_list args;
    va_start(args, pattern);
    const std::string line = format(pattern, args);
    va_end(args);
    write(LogLevel::Debug, line);
}

void setLogSink(LogSink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void setLogLevel(LogLevel minimum) {
    std::lock_guard lock(state().mutex);
    state().minimum = minimum;
}

}  // namespace engine
