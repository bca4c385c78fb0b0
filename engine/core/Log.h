#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Writes one line to the log (stderr by default), printf style. Main thread or any thread.
void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// The engine's debug log: `log("Writable path is %s", path)`.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Receives every line written, without its trailing newline. Tests install one to capture the
/// log; an empty function restores the default (stderr).
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);

/// Lines below this level are dropped (Debug by default).
void setLogLevel(LogLevel minimum);

}  // namespace engine
