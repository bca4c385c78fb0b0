#pragma once

#include <functional>
#include <string>

#include "engine/core/Log.h"

namespace testsupport {

/// The one sink of the engine's log in a test program. Every line goes to each listener
/// attached (a `LogCapture`, the error-log check); when no listener but the check is attached
/// it goes on to stderr the way the engine's own sink writes it. Tests never call
/// `engine::setLogSink` themselves: a sink of their own would hide error lines from the check.
/// Listeners are called one line at a time, from whichever thread logs.
using LogListener = std::function<void(engine::LogLevel, const std::string&)>;

/// Makes this the engine's sink (again: a test may have replaced it). Safe to call any time
/// but from inside a listener.
void installTestLogSink();

/// Attaches a listener that takes lines in place of stderr; returns its id for `removeLogListener`.
int addLogListener(LogListener listener);
void removeLogListener(int id);

/// The error-log check's listener: called for error-level lines only, beside the others.
void setErrorLineListener(LogListener listener);

}  // namespace testsupport
