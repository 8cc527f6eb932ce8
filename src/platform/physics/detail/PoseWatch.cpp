#include "platform/physics/detail/PoseWatch.h"

#include "platform/core/Object.h"

namespace lamplight::detail {

bool PoseWatch::changed(const Object& object) const {
  size_t i = 0;
  for (const Object* o = &object; o; o = o->parent(), ++i) {
    if (i == links_.size()) return true;
    const Link& link = links_[i];
    const Transform& t = o->transform();
    if (link.object != o || link.position != t.localPosition() || link.rotation != t.localRotation() ||
        link.scale != t.localScale())
      return true;
  }
  return i != links_.size();
}

void PoseWatch::remember(const Object& object) {
  links_.clear();
  for (const Object* o = &object; o; o = o->parent()) {
    const Transform& t = o->transform();
    links_.push_back({o, t.localPosition(), t.localRotation(), t.localScale()});
  }
}

}  // namespace lamplight::detail
