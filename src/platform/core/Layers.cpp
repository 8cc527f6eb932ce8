/*
 * Keeps the process-wide table of layer names, built on first use, and turns names into layer
 * indices and mask bits.
 */
#include "platform/core/Layers.h"

namespace lamplight {

std::array<std::string, Layers::kCount>& Layers::names() {
  static std::array<std::string, kCount> table = [] {
    std::array<std::string, kCount> builtIn;
    builtIn[0] = "Default";
    builtIn[1] = "TransparentFX";
    builtIn[2] = "Ignore Raycast";
    builtIn[4] = "Water";
    builtIn[5] = "UI";
    return builtIn;
  }();
  return table;
}

std::optional<int> Layers::byName(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match one of them.
  if (name.empty()) return std::nullopt;
  auto& table = names();
  for (int i = 0; i < kCount; ++i)
    if (table[i] == name) return i;
  return std::nullopt;
}

const std::string& Layers::name(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names()[layer] : none;
}

void Layers::setName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) names()[layer] = std::move(name);
}

void Layers::resetNames() {
  auto& table = names();
  for (int i = 6; i < kCount; ++i) table[i].clear();
  table[3].clear();
}

// With the built-in names, "Default" and "UI" are layers 0 and 5, giving bits 1 | 32 = 33.
LayerMask LayerMask::named(std::initializer_list<std::string_view> layerNames) {
  LayerMask mask;
  for (auto name : layerNames)
    if (auto layer = Layers::byName(name)) mask.bits |= 1u << *layer;
  return mask;
}

}  // namespace lamplight
