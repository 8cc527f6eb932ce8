#pragma once

#include "platform/scene_io/Describe.h"

#include <glm/vec2.hpp>

namespace lamplight {

// Whole-number sizes in scene files, such as a render texture's [256, 256].
template <>
struct FieldReader<glm::ivec2> {
  static void read(const Json& v, glm::ivec2& out, ReadContext& c) {
    if (!v.is_array() || v.size() != 2) c.fail("expected an array of 2 integers, got " + jsonKind(v));
    for (int i = 0; i < 2; ++i) {
      auto scope = c.at(static_cast<size_t>(i));
      readField(v[i], out[i], c);
    }
  }
};

}  // namespace lamplight
