#pragma once

#include "platform/core/Application.h"
#include "platform/core/FramePhases.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/input/Input.h"
#include "platform/time/Clock.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace lamplight {

// A platform service reached by type through Engine::service<S>(); created on first
// use with the engine, destroyed in reverse order of creation after every object.
class Service {
 public:
  virtual ~Service() = default;
};

// The engine: the objects, the frame loop and the services. One per game run (tests
// make their own). Single-threaded.
//
// Frame order (frame()):
//   pending start() calls; fixed steps while accumulated scaled time allows (each:
//   fixedUpdate of all, then Phase::PhysicsStep); Phase::Input; pending start();
//   update; due delayed calls, then due sequences; Phase::Tweens; Phase::Animators;
//   lateUpdate; Phase::Render; queued destroys; Phase::EndOfFrame.
class Engine {
 public:
  struct Options {
    bool headless = true;
    uint64_t seed = 5489u;
  };

  Engine();
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  bool headless() const { return options_.headless; }
  uint64_t seed() const { return options_.seed; }

  // A new active object, at the root or under `parent`.
  Object& createObject(std::string name, Object* parent = nullptr);
  // Queued: the object (with its children) or component goes at the end of the frame.
  void destroy(Object& object);
  void destroy(Component& component);
  // Tears down and frees at once; for scene replacement, not for game code.
  void destroyImmediate(Object& object);
  // Root objects in creation order.
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // An active object by name, or by "/"-path from a root when the text has a "/".
  Object* find(std::string_view nameOrPath) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (auto& root : roots_)
      if (T* found = root->getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (auto& root : roots_) root->collectComponentsInChildren(found, includeInactive);
    return found;
  }
  // Marks a root object (a child is moved to the root first) to survive scene loads.
  void dontDestroyOnLoad(Object& object);
  bool survivesLoads(const Object& object) const { return object.surviveLoads_; }

  Clock& clock() { return clock_; }
  Input& input() { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  Random& random() { return random_; }
  Application& app() { return app_; }

  template <class S>
  S& service() {
    const size_t slot = serviceSlot<S>();
    if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
    if (!services_[slot]) {
      auto made = std::make_unique<S>(*this);
      services_[slot] = made.get();
      owned_.push_back(std::move(made));
    }
    return *static_cast<S*>(services_[slot]);
  }
  template <class S>
  S* findService() const {
    const size_t slot = serviceSlot<S>();
    return slot < services_.size() ? static_cast<S*>(services_[slot]) : nullptr;
  }

  // Handlers of one phase run by ascending order, then registration order. Services
  // take their place from the table in FramePhases.h.
  void onPhase(Phase phase, int order, std::function<void()> handler);
  void onPhase(const FrameSlot& slot, std::function<void()> handler) {
    onPhase(slot.phase, slot.order, std::move(handler));
  }

  // One frame of `unscaledSeconds` real time.
  void frame(double unscaledSeconds);

  // For loaders: objects built held get no lifecycle until released, and then every
  // component of the whole batch awakes before any is enabled.
  Object& createHeld(std::string name, Object* parent = nullptr);
  void release(const std::vector<Object*>& heldRoots);

 private:
  friend class Object;
  friend class Component;
  friend class Lifecycle;

  struct PhaseHandler {
    int order;
    std::function<void()> run;
  };
  enum Loop { kUpdateLoop, kFixedLoop, kLateLoop, kLoopCount };

  void insertHandler(Phase phase, PhaseHandler handler);
  static size_t nextServiceSlot();
  template <class S>
  static size_t serviceSlot() {
    static const size_t slot = nextServiceSlot();
    return slot;
  }

  void runPhase(Phase phase);
  void runLoop(Loop loop);
  void runStarts();
  void flushDestroys();
  void teardownAll();
  std::unique_ptr<Object> detach(Object& object);

  // Used by Lifecycle.
  void enlist(Component& component);
  void delist(Component& component);
  void queueStart(Component& component);

  Options options_;
  Clock clock_;
  Input input_;
  Scheduler scheduler_{clock_};
  Random random_;
  Application app_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Ref<Object>> pendingObjectDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Component*> loops_[kLoopCount];
  bool loopHoles_[kLoopCount] = {};
  std::vector<PhaseHandler> phases_[static_cast<size_t>(Phase::Count)];
  std::vector<std::pair<Phase, PhaseHandler>> pendingHandlers_;
  bool runningPhase_ = false;
  std::vector<Service*> services_;
  std::vector<std::unique_ptr<Service>> owned_;
};

}  // namespace lamplight
