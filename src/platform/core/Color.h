/*
 * Holds a colour as four floats, opaque white by default; rgb() divides 0..255 channels by 255, so
 * 255 becomes 1.
 */
#pragma once

namespace lamplight {

// Linear RGBA, each 0..1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  static constexpr Color rgb(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace lamplight
