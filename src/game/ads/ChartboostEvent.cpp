/*
 * The first component to wake becomes the shared instance; destroying a later one leaves it in
 * place.
 */
#include "game/ads/ChartboostEvent.h"

#include "platform/scene_io/Describe.h"

namespace lamplight {

void ChartboostEvent::describe(Describer<ChartboostEvent>&) {}

void ChartboostEvent::awake() {
  if (!instance) instance = this;
}

void ChartboostEvent::onDestroy() {
  if (instance.get() == this) instance.reset();
}

}  // namespace lamplight
