#pragma once

#include "platform/render/Icon.h"
#include "platform/render/Painter.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

// Scene data names icons and fill methods as the painter does ("Lock", "Radial").
template <>
struct FieldReader<Icon> {
  static void read(const Json& v, Icon& out, ReadContext& c);
};
template <>
struct FieldReader<FillMethod> {
  static void read(const Json& v, FillMethod& out, ReadContext& c);
};

}  // namespace lamplight
