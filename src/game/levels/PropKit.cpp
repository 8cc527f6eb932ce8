/*
 * Holds the one table of prop kinds and finds a kind in it by name. The table is built on the
 * first call and stays unchanged afterwards, so pointers from findProp stay good while the program
 * runs.
 */
#include "game/levels/PropKit.h"

namespace lamplight {

const std::vector<PropKind>& propKit() {
  static const std::vector<PropKind> kit{
      {"sofa", "PropSofa", 2.0f},         {"bed", "PropBed", 1.6f},         {"table", "PropTable", 1.6f},
      {"chair", "PropChair", 0.8f},       {"shelf", "PropShelf", 1.8f},     {"fridge", "PropFridge", 0.8f},
      {"bathtub", "PropBathtub", 1.7f},   {"plant", "PropPlant", 1.0f},     {"lamppost", "PropLampPost", 6.0f},
      {"car", "PropCar", 2.6f},           {"barrel", "PropBarrel", 0.8f},   {"crate", "PropCrate", 1.0f},
      {"fence", "PropFence", 2.0f},       {"tree", "PropTree", 4.0f},       {"bush", "PropBush", 1.4f},
      {"desk", "PropDesk", 1.2f},         {"bench", "PropBench", 1.8f},     {"counter", "PropCounter", 2.0f},
      {"statue", "PropStatue", 2.0f},     {"tent", "PropTent", 2.6f},
  };
  return kit;
}

// Compares names exactly, case included: "sofa" is found, "Sofa" gives nullptr.
const PropKind* findProp(std::string_view name) {
  for (const auto& kind : propKit())
    if (kind.name == name) return &kind;
  return nullptr;
}

}  // namespace lamplight
