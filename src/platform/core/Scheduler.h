#pragma once

#include "platform/core/Handle.h"
#include "platform/time/Sequence.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lamplight {

class Clock;
class Component;

// Delayed calls and timed sequences. Both run once a frame, after update, in the
// order they fall due. Delayed calls go on while their object is inactive and are
// dropped with their component; sequences end when their object is deactivated or
// destroyed.
class Scheduler {
 public:
  using Operation = void (Component::*)();

  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls owner.*op after `seconds` of scaled time (at the earliest next frame).
  void invoke(Component& owner, Operation op, float seconds);
  void cancelInvoke(const Component& owner, Operation op);
  void cancelInvokes(const Component& owner);
  bool isInvoking(const Component& owner, Operation op) const;

  // Runs the sequence up to its first wait at once, then resumes it as it falls due.
  void start(Component& owner, Sequence sequence);
  void stopSequences(const Component& owner);
  size_t sequenceCount(const Component& owner) const;

  // Called by the frame loop.
  void runDue();

 private:
  struct DelayedCall {
    Ref<Component> owner;
    Operation op;
    double due;
    uint64_t order;
    bool live;
  };
  struct Running {
    Sequence::Handle handle;
    Ref<Component> owner;
    Sequence::Wake wake = Sequence::Wake::NextFrame;
    double wakeAt = 0.0;
    uint64_t wakeFrame = 0;
    bool resuming = false;
  };

  void resume(Running& running);
  void finish(Running& running);
  bool isDue(const Running& running) const;
  void runDueCalls();
  void runDueSequences();

  const Clock& clock_;
  std::vector<DelayedCall> calls_;
  std::vector<std::unique_ptr<Running>> sequences_;
  uint64_t nextOrder_ = 0;
};

}  // namespace lamplight
