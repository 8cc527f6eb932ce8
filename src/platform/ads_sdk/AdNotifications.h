#pragma once

#include "platform/core/Engine.h"

#include <functional>
#include <mutex>
#include <vector>

namespace lamplight {

// Hands the ad networks' reports to the main thread. Some networks report on their
// own threads; game code must only ever see their reports on the main thread, at a
// frame boundary. Any thread may post; the engine empties the queue once a frame,
// at the start of the Input phase, in the order of posting. A report posted while
// the queue is being emptied waits for the next frame, so a report that leads to
// another never runs inside the call that caused it.
class AdNotifications : public Service {
 public:
  explicit AdNotifications(Engine& engine);

  void post(std::function<void()> report);
  // Runs what was posted before this call; main thread only.
  void drain();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace lamplight
