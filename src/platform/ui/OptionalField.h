#pragma once

#include "platform/scene_io/Describe.h"

#include <optional>

namespace lamplight {

// A field that may be left out of the scene data: empty unless the key is there.
template <class T>
struct FieldReader<std::optional<T>> {
  static void read(const Json& v, std::optional<T>& out, ReadContext& c) {
    if (v.is_null()) return void(out.reset());
    T value{};
    readField(v, value, c);
    out = std::move(value);
  }
};

}  // namespace lamplight
