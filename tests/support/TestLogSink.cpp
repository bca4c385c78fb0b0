/*
 * Routes engine log lines to the attached listeners, or to stderr when there are none. Attaching a
 * listener also installs the sink, so a capture works without separate set-up. One mutex guards
 * the listeners and stays held during delivery.
 */
#include "TestLogSink.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

struct SinkState {
    std::mutex mutex;
    std::vector<std::pair<int, LogListener>> listeners;
    int nextId = 1;
    LogListener errorListener;
};

// Never destroyed: a line logged while the program's statics go away still finds it.
SinkState& state() {
    static auto* const sinkState = new SinkState;
    return *sinkState;
}

const char* levelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug: return "debug";
        case engine::LogLevel::Info: return "info";
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
    }
    return "?";
}

void deliver(engine::LogLevel level, const std::string& line) {
    SinkState& s = state();
    // Held while listeners run, so a listener must not log, attach or remove: the mutex is not
    // recursive.
    std::lock_guard lock(s.mutex);
    // Runs apart from the list, so an error line is checked even when captured and still reaches
    // stderr when nothing captures it.
    if (level == engine::LogLevel::Error && s.errorListener) s.errorListener(level, line);
    if (s.listeners.empty()) {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
        return;
    }
    for (const auto& [id, listener] : s.listeners) listener(level, line);
}

}  // namespace

void installTestLogSink() { engine::setLogSink(deliver); }

int addLogListener(LogListener listener) {
    installTestLogSink();
    SinkState& s = state();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void removeLogListener(int id) {
    SinkState& s = state();
    std::lock_guard lock(s.mutex);
    // An unknown id removes nothing. Once the lock is released, the removed listener receives no
    // further lines.
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

void setErrorLineListener(LogListener listener) {
    installTestLogSink();
    SinkState& s = state();
    std::lock_guard lock(s.mutex);
    s.errorListener = std::move(listener);
}

}  // namespace testsupport
