// PLACEHOLDER: replaced by the real scheduler.
#include "core/Scheduler.h"
namespace engine {
struct Scheduler::Impl {};
Scheduler::Scheduler() : impl_(new Impl) {}
Scheduler::~Scheduler() { delete impl_; }
void Scheduler::schedule(Callback, void*, float, unsigned int, float, bool, const std::string&) {}
void Scheduler::schedule(Callback, void*, float, bool, const std::string&) {}
void Scheduler::unschedule(const std::string&, void*) {}
void Scheduler::unscheduleAllForTarget(void*) {}
void Scheduler::unscheduleAll() {}
bool Scheduler::isScheduled(const std::string&, const void*) const { return false; }
void Scheduler::scheduleUpdate(Callback, void*, int, bool) {}
void Scheduler::unscheduleUpdate(void*) {}
void Scheduler::pauseTarget(void*) {}
void Scheduler::resumeTarget(void*) {}
bool Scheduler::isTargetPaused(const void*) const { return false; }
void Scheduler::performFunctionInMainThread(std::function<void()>) {}
void Scheduler::update(float) {}
}  // namespace engine
