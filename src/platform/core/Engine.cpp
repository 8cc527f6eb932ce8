/*
 * Keeps the object tree, drives each frame through its fixed order of steps and applies queued
 * work at set points. Creation attaches an object at once, while ordinary destruction is queued as
 * weak handles and carried out near the end of the frame. Components enter the per-frame loops
 * when Lifecycle enlists them, and are called there only after runStarts has started them. The
 * loop lists take null holes while being walked and close them afterwards, so hooks can enlist or
 * delist components during a walk.
 */
#include "platform/core/Engine.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace lamplight {

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : options_(options), random_(options.seed) {}

Engine::~Engine() {
  teardownAll();
  // Objects are freed before services, so a component's destructor can still reach one. The
  // services are then popped from the back, newest first, because a later one may rely on an
  // earlier one.
  roots_.clear();
  while (!owned_.empty()) owned_.pop_back();
}

size_t Engine::nextServiceSlot() {
  static size_t next = 0;
  return next++;
}

Object& Engine::createObject(std::string name, Object* parent) {
  auto made = std::make_unique<Object>(*this, std::move(name));
  Object& object = *made;
  object.parent_ = parent;
  object.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  (parent ? parent->children_ : roots_).push_back(std::move(made));
  return object;
}

Object& Engine::createHeld(std::string name, Object* parent) {
  Object& object = createObject(std::move(name), parent);
  object.held_ = true;
  object.activeInHierarchy_ = false;
  return object;
}

void Engine::release(const std::vector<Object*>& heldRoots) {
  for (Object* root : heldRoots) root->held_ = false;
  Lifecycle::refresh(heldRoots);
}

void Engine::destroy(Object& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  pendingObjectDestroys_.emplace_back(object);
}

// No flag guards against a repeat: a second queued handle reads as empty once the first has erased
// the component.
void Engine::destroy(Component& component) { pendingComponentDestroys_.emplace_back(component); }

void Engine::destroyImmediate(Object& object) {
  Lifecycle::teardown(object);
  detach(object);
}

// Hands ownership to the caller; dropping the result, as destroyImmediate and flushDestroys do,
// frees the object and its children on the spot.
std::unique_ptr<Object> Engine::detach(Object& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  auto found = std::find_if(siblings.begin(), siblings.end(), [&](auto& o) { return o.get() == &object; });
  std::unique_ptr<Object> owned = std::move(*found);
  siblings.erase(found);
  object.parent_ = nullptr;
  object.transform().parentChanged();
  return owned;
}

Object* Engine::find(std::string_view nameOrPath) const {
  // For "a/b/c" the root must be named "a" and is then asked for "b/c". An inactive match does not
  // end the search, since a later root may share the name.
  if (nameOrPath.find('/') != std::string_view::npos) {
    const auto slash = nameOrPath.find('/');
    for (auto& root : roots_) {
      if (root->name() != nameOrPath.substr(0, slash)) continue;
      Object* found = root->find(nameOrPath.substr(slash + 1));
      if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
  }
  // Depth first, parents before children. An inactive object ends its branch, because nothing
  // below it can be active in the hierarchy.
  auto search = [&](auto& self, Object& o) -> Object* {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == nameOrPath) return &o;
    for (auto& child : o.children())
      if (Object* found = self(self, *child)) return found;
    return nullptr;
  };
  for (auto& root : roots_)
    if (Object* found = search(search, *root)) return found;
  return nullptr;
}

void Engine::dontDestroyOnLoad(Object& object) {
  if (object.parent_) object.setParent(nullptr, true);
  object.surviveLoads_ = true;
}

void Engine::onPhase(Phase phase, int order, std::function<void()> handler) {
  // A handler that registers another (a service made on first use) must not have
  // the list it is running from reallocated under it.
  if (runningPhase_) {
    pendingHandlers_.push_back({phase, {order, std::move(handler)}});
    return;
  }
  insertHandler(phase, {order, std::move(handler)});
}

void Engine::insertHandler(Phase phase, PhaseHandler handler) {
  auto& handlers = phases_[static_cast<size_t>(phase)];
  // upper_bound lands after equal orders, which keeps registration order: adding 10 to 0, 10, 20
  // inserts at index 2.
  auto at = std::upper_bound(handlers.begin(), handlers.end(), handler.order,
                             [](int o, const PhaseHandler& h) { return o < h.order; });
  handlers.insert(at, std::move(handler));
}

void Engine::runPhase(Phase phase) {
  runningPhase_ = true;
  for (auto& handler : phases_[static_cast<size_t>(phase)]) handler.run();
  runningPhase_ = false;
  // Handlers registered meanwhile run from the next time their phase comes round.
  for (auto& [pendingPhase, handler] : pendingHandlers_) insertHandler(pendingPhase, std::move(handler));
  pendingHandlers_.clear();
}

void Engine::frame(double unscaledSeconds) {
  clock_.beginFrame(unscaledSeconds);
  log::setClock(clock_.unscaledTime());
  runStarts();
  while (clock_.beginFixedStep()) {
    runLoop(kFixedLoop);
    runPhase(Phase::PhysicsStep);
    clock_.endFixedStep();
  }
  input_.beginFrame();
  runPhase(Phase::Input);
  // A second pass, for components that went live during the fixed steps or the input handlers, so
  // that they start before their first update.
  runStarts();
  runLoop(kUpdateLoop);
  scheduler_.runDue();
  runPhase(Phase::Tweens);
  runPhase(Phase::Animators);
  runLoop(kLateLoop);
  runPhase(Phase::Render);
  flushDestroys();
  runPhase(Phase::EndOfFrame);
}

void Engine::runLoop(Loop loop) {
  auto& list = loops_[loop];
  // The count is taken once: components enlisted by a hook are appended past it and wait for the
  // next run of this loop.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c || !c->started_) continue;
    switch (loop) {
      case kUpdateLoop: c->update(); break;
      case kFixedLoop: c->fixedUpdate(); break;
      case kLateLoop: c->lateUpdate(); break;
      case kLoopCount: break;
    }
  }
  // Holes are closed only after the walk, so no entry shifts under the index. With [A, null, C], C
  // moves from slot 2 to slot 1 and its loopSlot_ follows.
  if (!loopHoles_[loop]) return;
  loopHoles_[loop] = false;
  size_t kept = 0;
  for (Component* c : list) {
    if (!c) continue;
    c->loopSlot_[loop] = static_cast<uint32_t>(kept);
    list[kept++] = c;
  }
  list.resize(kept);
}

void Engine::enlist(Component& c) {
  static constexpr uint8_t kBits[kLoopCount] = {Component::kUpdate, Component::kFixedUpdate, Component::kLateUpdate};
  for (int loop = 0; loop < kLoopCount; ++loop) {
    if (!(c.hooks_ & kBits[loop]) || c.loopSlot_[loop] != Component::kNoSlot) continue;
    c.loopSlot_[loop] = static_cast<uint32_t>(loops_[loop].size());
    loops_[loop].push_back(&c);
  }
}

void Engine::delist(Component& c) {
  for (int loop = 0; loop < kLoopCount; ++loop) {
    uint32_t& slot = c.loopSlot_[loop];
    if (slot == Component::kNoSlot) continue;
    // Nulled rather than erased: erasing would shift later entries and make their stored slots
    // wrong.
    loops_[loop][slot] = nullptr;
    slot = Component::kNoSlot;
    loopHoles_[loop] = true;
  }
}

void Engine::queueStart(Component& c) {
  c.startQueued_ = true;
  pendingStarts_.emplace_back(c);
}

void Engine::runStarts() {
  while (!pendingStarts_.empty()) {
    // The queue is swapped out because start() may queue more; those form the next batch and still
    // run within this call.
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      // A component switched off before its turn is skipped with startQueued_ already cleared, so
      // going live again queues it anew.
      if (!c->live_ || c->started_) continue;
      c->started_ = true;
      c->start();
    }
  }
}

void Engine::flushDestroys() {
  // Repeats until both queues are empty, as onDisable and onDestroy may queue further destroys.
  while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(pendingComponentDestroys_);
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      Lifecycle::teardown(*c);
      // The hooks may have freed the component themselves, so the handle is read again before its
      // owner's list is touched.
      if (!(c = ref.get())) continue;
      auto& list = c->object_->components_;
      std::erase_if(list, [&](auto& owned) { return owned.get() == c; });
    }
    std::vector<Ref<Object>> objects;
    objects.swap(pendingObjectDestroys_);
    for (auto& ref : objects)
      if (ref) Lifecycle::teardown(*ref);
    // Hooks have all run; a parent freed first takes its queued children with it.
    for (auto& ref : objects)
      if (ref) detach(*ref);
  }
}

void Engine::teardownAll() {
  flushDestroys();
  // Indexed with the size read each time, since a hook may add roots; those are torn down too.
  for (size_t i = 0; i < roots_.size(); ++i) Lifecycle::teardown(*roots_[i]);
}

}  // namespace lamplight
