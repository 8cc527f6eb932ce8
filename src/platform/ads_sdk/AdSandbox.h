#pragma once

#include "platform/ads_sdk/SandboxSettings.h"
#include "platform/core/Engine.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace lamplight {

// Where a banner strip sits on the screen.
enum class BannerSpot { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The local stand-in for the five ad networks' servers and screens, shared by the
// network adapters. Nothing leaves the machine. A load is decided when it is asked
// for (fill drawn from the sandbox's own generator, seeded from the engine's seed, so
// a run is the same under the same --seed) and reported after the unit's latency in
// real time, at the start of a frame, never inside the call that asked. AdMob and
// Facebook report from a worker thread, as their SDKs do on a phone; every report
// reaches the adapters through AdNotifications.
//
// A full-screen ad is a placeholder naming its network and kind over everything,
// with a close button ("AdClose") usable after 2 seconds; only one is on screen at a
// time. A banner is a strip naming its network at its spot.
class AdSandbox : public Service {
 public:
  static constexpr double kCloseAfterSeconds = 2.0;

  using LoadDone = std::function<void(bool filled, const std::string& error)>;
  struct ShowCallbacks {
    std::function<void()> opened;
    std::function<void(const std::string& error)> failed;
    std::function<void()> rewarded;             // rewarded: watched to the end
    std::function<void(bool watched)> closed;   // watched: the video reached its end
  };

  explicit AdSandbox(Engine& engine);
  ~AdSandbox() override;

  void configure(const SandboxSettings& settings) { settings_ = settings; }
  SandboxSettings& settings() { return settings_; }

  // Starts one load of that network and kind and gives its id; 0, and nothing
  // reported, when one is already in progress. A cancelled load reports nothing and
  // frees the network for the next one (an ad object dropped while loading).
  int load(AdNetwork network, AdKind kind, LoadDone done);
  void cancelLoad(int id);
  bool loading(AdNetwork network, AdKind kind) const;

  // Shows a full-screen ad; `failed` is reported instead when the unit is set to fail
  // its next show or another full-screen ad is on screen.
  void showFullscreen(AdNetwork network, AdKind kind, ShowCallbacks callbacks);
  bool fullscreenShowing() const;
  std::optional<AdNetwork> fullscreenNetwork() const;

  // Banner strips, by the id showBanner gives; an unknown id is ignored.
  int showBanner(AdNetwork network, BannerSpot spot);
  void moveBanner(int id, BannerSpot spot);
  void setBannerVisible(int id, bool visible);
  void destroyBanner(int id);
  bool bannerVisible(int id) const;
  // Networks whose banners are visible now, in showing order (for tests and the log).
  std::vector<AdNetwork> visibleBanners() const;

  // Posts a report of that network to the main thread, from the network's own thread
  // when it has one.
  void report(AdNetwork network, std::function<void()> notification);

  // Called by the full-screen placeholder.
  void placeholderFinished(bool watched);
  void placeholderReachedEnd();

 private:
  struct PendingLoad {
    int id;
    AdNetwork network;
    AdKind kind;
    double due;
    bool filled;
    std::string error;
    LoadDone done;
  };
  struct Showing {
    AdNetwork network;
    AdKind kind;
    ShowCallbacks callbacks;
    Ref<Object> screen;
  };
  struct Banner {
    AdNetwork network;
    Ref<Object> strip;
  };

  void advance();
  void runOnWorker(std::function<void()> task);
  void workerLoop();
  static bool reportsFromWorker(AdNetwork network);

  Engine& engine_;
  SandboxSettings settings_;
  std::mt19937_64 random_;
  std::vector<PendingLoad> pending_;
  std::optional<Showing> showing_;
  std::map<int, Banner> banners_;
  int nextBannerId_ = 1;
  int nextLoadId_ = 1;

  // One worker stands for the networks' own threads. The main thread waits for each
  // task, so reports keep their order and a run stays reproducible. The thread is
  // the last member: it starts once everything it touches exists.
  std::mutex workerMutex_;
  std::condition_variable workerWake_;
  std::function<void()> task_;
  bool taskDone_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace lamplight
