#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

#include <string_view>

namespace lamplight::bots {

// Scene references may be left out (a test bot without markers, a level without a
// freeze block); switching a missing one is simply skipped.
inline void setActive(const Ref<Object>& object, bool active) {
  if (object) object->setActive(active);
}

template <class T>
void enable(const Ref<T>& component, bool enabled) {
  if (component) component->setEnabled(enabled);
}

// The layer by its build-settings name, or Default when the project has none.
int layerNamed(std::string_view name);

}  // namespace lamplight::bots
