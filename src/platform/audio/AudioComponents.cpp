/*
 * Registers both audio components in the global type registry, each under a string equal to its
 * class name.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerAudioComponents() {
  auto& registry = TypeRegistry::global();
  registry.add<AudioSource>("AudioSource");
  registry.add<AudioListener>("AudioListener");
}

}  // namespace lamplight
