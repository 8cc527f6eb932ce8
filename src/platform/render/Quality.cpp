/*
 * Looks up a quality level in a compile-time table whose row index is the level and whose columns
 * follow the field order of QualitySettings.
 */
#include "platform/render/Quality.h"

#include <algorithm>
#include <array>

namespace lamplight {

QualitySettings qualitySettings(int level) {
  static constexpr std::array<QualitySettings, kQualityLevels> kLevels = {{
      {false, 0, 0.0f, false, 0},
      {true, 512, 20.0f, false, 0},
      {true, 1024, 30.0f, true, 0},
      {true, 1024, 40.0f, true, 0},
      {true, 2048, 50.0f, true, 0},
      {true, 2048, 50.0f, true, 4},
  }};
  return kLevels[std::clamp(level, 0, kQualityLevels - 1)];
}

}  // namespace lamplight
