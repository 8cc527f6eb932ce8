#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace lamplight::match {

// Scene references may be left out of a scene (a level without a prompt, a test
// fixture without cameras); switching a missing object is simply skipped.
inline void setActive(const Ref<Object>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace lamplight::match
