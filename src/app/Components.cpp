/*
 * Runs the render, audio, animation and navigation registrations in that order, so that callers
 * need only one call.
 */
#include "app/Startup.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/render/RenderComponents.h"

namespace lamplight {

void registerAllComponents() {
  registerRenderComponents();
  registerAudioComponents();
  registerAnimComponents();
  registerNavComponents();
}

}  // namespace lamplight
