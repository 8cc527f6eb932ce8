#pragma once

#include "platform/audio/AudioClipRef.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

// Scene files write a clip's name, or null (or "") for none; a name the game has no
// clip for fails the load.
template <>
struct FieldReader<AudioClipRef> {
  static void read(const Json& v, AudioClipRef& out, ReadContext& c);
};

}  // namespace lamplight
