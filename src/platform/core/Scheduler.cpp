/*
 * Keeps two lists, delayed member calls and suspended coroutines, and runs what is due when the
 * frame loop calls runDue, calls before sequences. Cancelling or finishing only marks an entry, by
 * a false live flag or an empty handle, and the run passes erase marked entries. That lets running
 * code start, cancel or stop others without upsetting the loops. Owners are held by Ref and
 * checked before use, as they may be destroyed in between.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/time/Clock.h"

#include <algorithm>

namespace lamplight {

// Suspended coroutines do not free their own frames, so the remaining ones are destroyed here.
Scheduler::~Scheduler() {
  for (auto& running : sequences_)
    if (running->handle) running->handle.destroy();
}

void Scheduler::invoke(Component& owner, Operation op, float seconds) {
  // A negative delay counts as zero. The rising order number keeps calls with equal due times in
  // the order they were made.
  calls_.push_back({Ref<Component>(owner), op, clock_.time() + std::max(0.0f, seconds), nextOrder_++, true});
}

void Scheduler::cancelInvoke(const Component& owner, Operation op) {
  for (auto& call : calls_)
    if (call.owner.get() == &owner && call.op == op) call.live = false;
}

void Scheduler::cancelInvokes(const Component& owner) {
  for (auto& call : calls_)
    if (call.owner.get() == &owner) call.live = false;
}

bool Scheduler::isInvoking(const Component& owner, Operation op) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
    return call.live && call.op == op && call.owner.get() == &owner;
  });
}

void Scheduler::start(Component& owner, Sequence sequence) {
  // Allocated separately so its address holds when the vector grows, which happens if this
  // sequence starts another while resuming.
  auto running = std::make_unique<Running>();
  running->handle = sequence.release();
  running->owner = Ref<Component>(owner);
  Running& started = *running;
  sequences_.push_back(std::move(running));
  resume(started);
}

void Scheduler::stopSequences(const Component& owner) {
  for (auto& running : sequences_) {
    if (running->handle && running->owner.get() == &owner) {
      // A sequence that stops its own object finishes after it suspends.
      if (running->resuming) running->owner.reset();
      else finish(*running);
    }
  }
}

size_t Scheduler::sequenceCount(const Component& owner) const {
  return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(), [&](const auto& running) {
    return running->handle && running->owner.get() == &owner;
  }));
}

void Scheduler::runDue() {
  runDueCalls();
  runDueSequences();
}

void Scheduler::runDueCalls() {
  const double now = clock_.time();
  // Due calls are copied out first, because an operation may call invoke and reallocate calls_.
  std::vector<DelayedCall> due;
  for (auto& call : calls_) {
    if (call.live && call.due <= now) {
      due.push_back(call);
      call.live = false;
    }
  }
  std::erase_if(calls_, [](const DelayedCall& call) { return !call.live; });
  std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& call : due) {
    // An earlier call may have destroyed or cancelled this one's owner meanwhile.
    if (Component* owner = call.owner.get()) (owner->*call.op)();
  }
}

void Scheduler::runDueSequences() {
  // Sequences started during this pass wait for the next one.
  const size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    // Indexing survives growth of the vector during resume, where an iterator would not.
    Running& running = *sequences_[i];
    if (!running.handle) continue;
    if (!running.owner) finish(running);
    else if (isDue(running)) resume(running);
  }
  std::erase_if(sequences_, [](const auto& running) { return !running->handle; });
}

bool Scheduler::isDue(const Running& running) const {
  // wakeFrame is one past the frame of the last resume, so even a wait of zero seconds lasts until
  // the next frame.
  if (clock_.frameCount() < running.wakeFrame) return false;
  switch (running.wake) {
    case Sequence::Wake::NextFrame: return true;
    case Sequence::Wake::Scaled: return clock_.time() >= running.wakeAt;
    case Sequence::Wake::Realtime: return clock_.unscaledTime() >= running.wakeAt;
  }
  return false;
}

void Scheduler::resume(Running& running) {
  running.resuming = true;
  running.handle.resume();
  running.resuming = false;
  // The owner is empty here if the sequence stopped itself through stopSequences or its component
  // was destroyed while it ran.
  if (running.handle.done() || !running.owner) {
    finish(running);
    return;
  }
  const auto& promise = running.handle.promise();
  running.wake = promise.wake;
  running.wakeFrame = clock_.frameCount() + 1;
  // Counted from this resume: a 0.5 second wait begun at time 2.0 is due at 2.5.
  if (promise.wake == Sequence::Wake::Scaled) running.wakeAt = clock_.time() + promise.seconds;
  if (promise.wake == Sequence::Wake::Realtime) running.wakeAt = clock_.unscaledTime() + promise.seconds;
}

// Leaves the entry in the list with an empty handle, so indices stay valid until runDueSequences
// erases it.
void Scheduler::finish(Running& running) {
  running.handle.destroy();
  running.handle = {};
}

}  // namespace lamplight
