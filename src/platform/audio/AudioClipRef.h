#pragma once

#include <string>
#include <utility>

namespace lamplight {

// A clip named in a field ("click"), looked up when it plays.
struct AudioClipRef {
  std::string name;

  AudioClipRef() = default;
  AudioClipRef(std::string clipName) : name(std::move(clipName)) {}
  AudioClipRef(const char* clipName) : name(clipName) {}
  bool empty() const { return name.empty(); }
};

}  // namespace lamplight
