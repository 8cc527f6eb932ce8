#include "platform/physics/detail/PoseWatch.h"

#include "platform/core/Object.h"

namespace lamplight::detail {

PoseWatch::Change PoseWatch::look(const Object& object) const {
  Change change = Change::None;
  size_t i = 0;
  for (const Object* o = &object; o; o = o->parent(), ++i) {
    if (i == links_.size() || links_[i].object != o) return Change::Reparented;
    const Link& link = links_[i];
    const Transform& t = o->transform();
    if (link.position != t.localPosition() || link.rotation != t.localRotation() || link.scale != t.localScale())
      change = Change::Moved;
  }
  return i != links_.size() ? Change::Reparented : change;
}

void PoseWatch::remember(const Object& object) {
  links_.clear();
  for (const Object* o = &object; o; o = o->parent()) {
    const Transform& t = o->transform();
    links_.push_back({o, t.localPosition(), t.localRotation(), t.localScale()});
  }
}

}  // namespace lamplight::detail
