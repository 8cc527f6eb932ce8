#pragma once

namespace lamplight {

// What one graphics quality level turns on. Levels go by index from 0 (plain and
// cheap, for weak phones) to 5 (everything):
//   0  no shadows, no multisampling
//   1  hard shadows, 512 texel map over 20 m
//   2  soft shadows, 1024 texels over 30 m (the default: no stair-stepped edges)
//   3  soft shadows (3x3 filter), 1024 texels over 40 m
//   4  soft shadows, 2048 texels over 50 m
//   5  as 4, with 4x multisampling of the window's cameras
struct QualitySettings {
  bool shadows = false;
  int shadowMapSize = 0;      // texels per side
  float shadowDistance = 0;   // metres from the camera covered by the map
  bool softShadows = false;   // filtered over 3x3 texels instead of 1
  int msaaSamples = 0;        // 0: none
};

inline constexpr int kQualityLevels = 6;

// Out-of-range levels clamp to the nearest one.
QualitySettings qualitySettings(int level);

}  // namespace lamplight
