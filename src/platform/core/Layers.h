#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace lamplight {

// The 32 named layers; "Default" is 0. The names come from the build settings
// (assets/build.json) and are process-wide, like the layers of a project.
class Layers {
 public:
  static constexpr int kCount = 32;

  static std::optional<int> byName(std::string_view name);
  static const std::string& name(int layer);
  static void setName(int layer, std::string name);
  // Back to the built-in names only.
  static void resetNames();

 private:
  static std::array<std::string, kCount>& names();
};

// A set of layers, as queries and cameras take them.
struct LayerMask {
  uint32_t bits = 0;

  static LayerMask everything() { return {0xffffffffu}; }
  static LayerMask of(int layer) { return {1u << layer}; }
  // Unknown names are left out.
  static LayerMask named(std::initializer_list<std::string_view> names);
  bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  friend bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace lamplight
