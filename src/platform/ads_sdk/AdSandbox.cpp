/*
 * Plays the part of the ad networks: it answers load requests after a delay, shows placeholder ads
 * and keeps the banners. A load waits in pending_ until advance, run once per engine phase, finds
 * it due. Load results and show callbacks go through report, which posts them to AdNotifications,
 * for some networks from a worker thread, so callers never get a callback inside their own call.
 * At most one full-screen ad is held in showing_; AdPlaceholder calls back when its video ends and
 * when it closes.
 */
#include "platform/ads_sdk/AdSandbox.h"

#include "platform/ads_sdk/AdNotifications.h"
#include "platform/ads_sdk/AdPlaceholder.h"
#include "platform/core/Object.h"

#include <algorithm>

namespace lamplight {

// The random source is derived from the engine's seed, so the same seed and the same sequence of
// loads give the same fills. The worker starts in the body, when all members have been
// constructed.
AdSandbox::AdSandbox(Engine& engine)
    : engine_(engine), random_(engine.seed() ^ 0x5ad5ad5ad5ad5adull) {
  worker_ = std::thread([this] { workerLoop(); });
  engine.service<AdNotifications>();
  engine.onPhase(frame::kAdSandbox, [this] { advance(); });
}

// stopping_ is set under the lock so the worker cannot miss it between checking and waiting. The
// join is needed because destroying a running std::thread ends the program.
AdSandbox::~AdSandbox() {
  {
    std::lock_guard lock(workerMutex_);
    stopping_ = true;
  }
  workerWake_.notify_all();
  worker_.join();
}

bool AdSandbox::reportsFromWorker(AdNetwork network) {
  return network == AdNetwork::AdMob || network == AdNetwork::Facebook;
}

// Returns 0 when a load of the same network and kind is still pending; that request is dropped and
// its done is never called.
int AdSandbox::load(AdNetwork network, AdKind kind, LoadDone done) {
  if (loading(network, kind)) return 0;
  AdUnitSettings& unit = settings_.unit(network, kind);
  // The draw happens for every load, so one unit's settings never shift another's luck.
  const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
  const int id = nextLoadId_++;
  PendingLoad pending{id, network, kind, engine_.clock().unscaledTime() + unit.loadSeconds, true, {}, std::move(done)};
  // A requested failure is used up by one load and wins over enabled and fillRate. Otherwise the
  // roll, from 0 up to but not including 1, decides: a fillRate of 1 always fills and 0 never
  // does.
  if (unit.failNextLoad) {
    unit.failNextLoad = false;
    pending.filled = false;
    pending.error = "Internal error (sandbox: failed on request)";
  } else if (!unit.enabled || roll >= unit.fillRate) {
    pending.filled = false;
    pending.error = "No fill";
  }
  pending_.push_back(std::move(pending));
  return id;
}

// A cancelled load never calls done. Once advance has taken the load out, its id matches nothing
// and the report still arrives.
void AdSandbox::cancelLoad(int id) {
  std::erase_if(pending_, [id](const PendingLoad& p) { return p.id == id; });
}

bool AdSandbox::loading(AdNetwork network, AdKind kind) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const PendingLoad& p) { return p.network == network && p.kind == kind; });
}

void AdSandbox::advance() {
  const double now = engine_.clock().unscaledTime();
  // Due loads leave pending_ before they are reported, so by the time done runs, loading() no
  // longer counts them and done may load the same unit again.
  std::vector<PendingLoad> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& load : due)
    report(load.network, [done = std::move(load.done), filled = load.filled, error = load.error] { done(filled, error); });
}

void AdSandbox::report(AdNetwork network, std::function<void()> notification) {
  auto& notifications = engine_.service<AdNotifications>();
  if (!reportsFromWorker(network)) {
    notifications.post(std::move(notification));
    return;
  }
  // The call returns only after the worker has posted, which keeps reports in order across both
  // paths and keeps the captured reference valid.
  runOnWorker([&notifications, notification = std::move(notification)]() mutable {
    notifications.post(std::move(notification));
  });
}

// Hands over one task and blocks until it has run. There is a single slot, so calls must not
// overlap, and a task must not call this itself, as the worker would then wait for itself.
void AdSandbox::runOnWorker(std::function<void()> task) {
  std::unique_lock lock(workerMutex_);
  task_ = std::move(task);
  taskDone_ = false;
  workerWake_.notify_all();
  workerWake_.wait(lock, [this] { return taskDone_; });
}

void AdSandbox::workerLoop() {
  std::unique_lock lock(workerMutex_);
  for (;;) {
    workerWake_.wait(lock, [this] { return stopping_ || task_; });
    if (stopping_) return;
    auto task = std::move(task_);
    // A moved-from std::function may still test as set, so it is cleared to keep the wait above
    // from taking the same task again.
    task_ = nullptr;
    // The task runs without the lock, so this mutex is never held while AdNotifications takes its
    // own.
    lock.unlock();
    task();
    lock.lock();
    taskDone_ = true;
    workerWake_.notify_all();
  }
}

void AdSandbox::showFullscreen(AdNetwork network, AdKind kind, ShowCallbacks callbacks) {
  AdUnitSettings& unit = settings_.unit(network, kind);
  std::string error;
  if (showing_) error = "Another ad is already showing";
  else if (unit.failNextShow) error = "Internal error (sandbox: failed on show)";
  if (!error.empty()) {
    unit.failNextShow = false;
    if (callbacks.failed) report(network, [failed = std::move(callbacks.failed), error] { failed(error); });
    return;
  }
  const bool rewarded = kind == AdKind::Rewarded;
  Object& screen = SandboxScreens::fullscreen(engine_, std::string(adNetworkName(network)),
                                              std::string(adKindName(kind)), rewarded, unit.videoSeconds);
  showing_ = Showing{network, kind, std::move(callbacks), Ref<Object>(screen)};
  // Copied, not moved: the callbacks stay in showing_ for the reward and the close that follow.
  if (showing_->callbacks.opened) report(network, showing_->callbacks.opened);
}

bool AdSandbox::fullscreenShowing() const { return showing_.has_value(); }

std::optional<AdNetwork> AdSandbox::fullscreenNetwork() const {
  return showing_ ? std::optional<AdNetwork>(showing_->network) : std::nullopt;
}

void AdSandbox::placeholderReachedEnd() {
  if (!showing_) return;
  // A unit with completes off can be watched to the end without a reward, and its close then
  // reports false as well.
  const bool completes = settings_.unit(showing_->network, showing_->kind).completes;
  if (completes && showing_->callbacks.rewarded) report(showing_->network, showing_->callbacks.rewarded);
}

void AdSandbox::placeholderFinished(bool watched) {
  if (!showing_) return;
  // showing_ is emptied before closed is reported, so that callback can show the next ad without
  // being refused.
  Showing done = std::move(*showing_);
  showing_.reset();
  const bool completed = watched && settings_.unit(done.network, done.kind).completes;
  if (done.callbacks.closed) report(done.network, [closed = std::move(done.callbacks.closed), completed] { closed(completed); });
}

int AdSandbox::showBanner(AdNetwork network, BannerSpot spot) {
  Object& strip = SandboxScreens::bannerStrip(engine_, std::string(adNetworkName(network)));
  SandboxScreens::place(strip, static_cast<int>(spot));
  const int id = nextBannerId_++;
  // The banner is held by reference, so the methods below check that the strip still exists and
  // ignore ids they do not know.
  banners_[id] = Banner{network, Ref<Object>(strip)};
  return id;
}

void AdSandbox::moveBanner(int id, BannerSpot spot) {
  if (auto it = banners_.find(id); it != banners_.end() && it->second.strip)
    SandboxScreens::place(*it->second.strip, static_cast<int>(spot));
}

void AdSandbox::setBannerVisible(int id, bool visible) {
  if (auto it = banners_.find(id); it != banners_.end() && it->second.strip) it->second.strip->setActive(visible);
}

void AdSandbox::destroyBanner(int id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  if (Object* strip = it->second.strip.get()) engine_.destroy(*strip);
  banners_.erase(it);
}

bool AdSandbox::bannerVisible(int id) const {
  auto it = banners_.find(id);
  return it != banners_.end() && it->second.strip && it->second.strip->activeSelf();
}

std::vector<AdNetwork> AdSandbox::visibleBanners() const {
  std::vector<AdNetwork> visible;
  for (auto& [id, banner] : banners_)
    if (banner.strip && banner.strip->activeSelf()) visible.push_back(banner.network);
  return visible;
}

}  // namespace lamplight
