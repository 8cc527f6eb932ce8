#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace lamplight {

// Scene references may be left out (a level without a prompt, a test fixture without
// cameras, a bot without markers); switching a missing one is simply skipped.
inline void setActive(const Ref<Object>& object, bool active) {
  if (object) object->setActive(active);
}

template <class T>
void enable(const Ref<T>& component, bool enabled) {
  if (component) component->setEnabled(enabled);
}

}  // namespace lamplight
