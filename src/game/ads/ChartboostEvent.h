#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// Chartboost's companion: it only records itself; no Chartboost report is handled.
class ChartboostEvent : public Component {
 public:
  static inline Ref<ChartboostEvent> instance;
  static void describe(Describer<ChartboostEvent>& d);
  void awake() override;
  void onDestroy() override;
};

}  // namespace lamplight
