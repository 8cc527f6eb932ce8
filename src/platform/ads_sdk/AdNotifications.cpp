/*
 * Queues callbacks under a mutex and runs them from an engine phase.
 */
#include "platform/ads_sdk/AdNotifications.h"

namespace lamplight {

AdNotifications::AdNotifications(Engine& engine) {
  engine.onPhase(frame::kAdNotifications, [this] { drain(); });
}

void AdNotifications::post(std::function<void()> report) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(report));
}

void AdNotifications::drain() {
  // The queue is swapped out under the lock and run after its release, because a report may call
  // post, which locks the same mutex.
  std::vector<std::function<void()>> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(queue_);
  }
  for (auto& report : taken) report();
}

size_t AdNotifications::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace lamplight
