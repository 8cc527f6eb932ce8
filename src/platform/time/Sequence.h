#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace lamplight {

// A timed sequence: a coroutine member of a component, started with
// Component::startSequence. It ends when its object is deactivated or destroyed; the
// scheduler owns the coroutine frame and destroys it then, so it never resumes with a
// dangling `this`.
//
//   Sequence GameManager::celebrate() {
//     co_await wait(2.0f);
//     showPanel();
//   }
class Sequence {
 public:
  enum class Wake { NextFrame, Scaled, Realtime };

  struct promise_type {
    Wake wake = Wake::NextFrame;
    float seconds = 0.0f;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the frame to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// What a sequence awaits; the scheduler turns it into a wake-up time when it suspends.
struct SequenceWait {
  Sequence::Wake wake;
  float seconds;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept {
    handle.promise().wake = wake;
    handle.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits scaled seconds (stands still while the time scale is 0); always at least a frame.
inline SequenceWait wait(float seconds) { return {Sequence::Wake::Scaled, seconds}; }
// Waits real seconds, going on while the game is paused.
inline SequenceWait waitRealtime(float seconds) { return {Sequence::Wake::Realtime, seconds}; }
// Resumes in the next frame's sequence pass.
inline SequenceWait nextFrame() { return {Sequence::Wake::NextFrame, 0.0f}; }

}  // namespace lamplight
