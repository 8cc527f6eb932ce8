/*
 * Detects whether an object's chain of parents, or a local pose in it, differs from what remember
 * stored. look first compares the world stamp and walks the chain only if that differs.
 */
#include "platform/physics/detail/PoseWatch.h"

#include "platform/core/Object.h"

namespace lamplight::detail {

PoseWatch::Change PoseWatch::look(const Object& object) {
  const uint64_t stamp = object.transform().worldStamp();
  if (stamp == stamp_) return Change::None;
  const Change change = compare(object);
  // Touched but set to the same poses: the next look is a single comparison again.
  if (change == Change::None) stamp_ = stamp;
  // A real change leaves stamp_ alone, so later looks compare again until remember stores the new
  // poses.
  return change;
}

PoseWatch::Change PoseWatch::compare(const Object& object) const {
  Change change = Change::None;
  size_t i = 0;
  for (const Object* o = &object; o; o = o->parent(), ++i) {
    if (i == links_.size() || links_[i].object != o) return Change::Reparented;
    const Link& link = links_[i];
    const Transform& t = o->transform();
    // The walk goes on after a move, because a changed parent further up outranks it.
    if (link.position != t.localPosition() || link.rotation != t.localRotation() || link.scale != t.localScale())
      change = Change::Moved;
  }
  // A chain shorter than the remembered one also counts as reparented.
  return i != links_.size() ? Change::Reparented : change;
}

void PoseWatch::remember(const Object& object) {
  links_.clear();
  for (const Object* o = &object; o; o = o->parent()) {
    const Transform& t = o->transform();
    t.markWatched();
    links_.push_back({o, t.localPosition(), t.localRotation(), t.localScale()});
  }
  stamp_ = object.transform().worldStamp();
}

}  // namespace lamplight::detail
