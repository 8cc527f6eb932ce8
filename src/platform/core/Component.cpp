/*
 * Reaches the engine and transform through object_, which must be set for everything here but the
 * destructor and setEnabled()'s early return. A real change of the enabled flag is stored before
 * Lifecycle hears of it.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"

namespace lamplight {

Component::~Component() {
  if (object_) object_->engine().delist(*this);
}

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

Scheduler& Component::engineScheduler() const { return object_->engine().scheduler(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Lifecycle::updateLive(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

}  // namespace lamplight
