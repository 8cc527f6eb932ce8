/*
 * Tells whether any watched object moved by keeping one flat entry per object with its last local
 * pose. rebuild fills the entries, quiet compares them with the live transforms, and refresh
 * overwrites them with the current poses; the last two go through walk, which stops at the first
 * mismatch. The global change count lets quiet skip the walk when no transform changed.
 */
#include "platform/physics/detail/MotionGate.h"

#include "platform/core/Object.h"

#include <unordered_map>

namespace lamplight::detail {

template <class Check>
bool MotionGate::walk(Check&& check) {
  if (!built_) return false;
  // A new pass number makes the entries unvisited without clearing them. A chain stops where an
  // earlier one already went, so shared parents are checked once.
  ++pass_;
  for (uint32_t start : starts_) {
    for (uint32_t i = start; i != kNone && entries_[i].seen != pass_;) {
      Entry& e = entries_[i];
      e.seen = pass_;
      const Object* parent = e.object->parent();
      const Object* expected = e.parent == kNone ? nullptr : entries_[e.parent].object;
      if (parent != expected || !check(e)) return false;
      i = e.parent;
    }
  }
  return true;
}

bool MotionGate::quiet() {
  // No transform anywhere has changed since the watched poses were last found equal.
  if (built_ && Transform::changeCount() == checkedAt_) return true;
  const bool same = walk([](const Entry& e) {
    const Transform& t = e.object->transform();
    return t.localPosition() == e.position && t.localRotation() == e.rotation && t.localScale() == e.scale;
  });
  if (same) checkedAt_ = Transform::changeCount();
  return same;
}

bool MotionGate::refresh() {
  const bool same = walk([](Entry& e) {
    const Transform& t = e.object->transform();
    e.position = t.localPosition();
    e.rotation = t.localRotation();
    e.scale = t.localScale();
    return true;
  });
  // The walk may have stopped halfway, leaving old and new poses mixed, so the entries need a
  // rebuild before they are used again.
  if (!same) built_ = false;
  checkedAt_ = Transform::changeCount();
  return same;
}

void MotionGate::rebuild(const std::vector<const Object*>& starts) {
  entries_.clear();
  starts_.clear();
  std::unordered_map<const Object*, uint32_t> index;
  // Adds an object and its parents; returns its entry.
  auto add = [&](auto& self, const Object* o) -> uint32_t {
    if (!o) return kNone;
    if (auto found = index.find(o); found != index.end()) return found->second;
    // The parent goes in before the child. This call may append entries, so the child's own index
    // is taken only after it.
    const uint32_t parent = self(self, o->parent());
    const uint32_t at = static_cast<uint32_t>(entries_.size());
    const Transform& t = o->transform();
    entries_.push_back({o, parent, pass_, t.localPosition(), t.localRotation(), t.localScale()});
    index.emplace(o, at);
    return at;
  };
  for (const Object* o : starts) starts_.push_back(add(add, o));
  built_ = true;
  checkedAt_ = Transform::changeCount();
}

}  // namespace lamplight::detail
