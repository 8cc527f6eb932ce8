#pragma once

#include "platform/scene_io/Describe.h"

#include <string>

namespace lamplight {

// A clip named in a field ("click"), looked up when it plays. Scene files write the
// name, or null (or "") for none; a name the game has no clip for fails the load.
struct AudioClipRef {
  std::string name;

  AudioClipRef() = default;
  AudioClipRef(std::string clipName) : name(std::move(clipName)) {}
  AudioClipRef(const char* clipName) : name(clipName) {}
  bool empty() const { return name.empty(); }
};

template <>
struct FieldReader<AudioClipRef> {
  static void read(const Json& v, AudioClipRef& out, ReadContext& c);
};

}  // namespace lamplight
