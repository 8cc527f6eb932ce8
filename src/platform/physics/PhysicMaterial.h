#pragma once

#include "platform/scene_io/Describable.h"

#include <array>

namespace lamplight {

// How two touching materials settle on one value. When the two ask for different
// modes the later one in this list wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

constexpr std::array<EnumName<PhysicMaterialCombine>, 4> enumNames(PhysicMaterialCombine) {
  return {{{"Average", PhysicMaterialCombine::Average},
           {"Minimum", PhysicMaterialCombine::Minimum},
           {"Multiply", PhysicMaterialCombine::Multiply},
           {"Maximum", PhysicMaterialCombine::Maximum}}};
}

// Friction and bounce of a collider's surface. Static friction holds a resting
// contact, dynamic friction brakes a sliding one.
struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  static void describe(Describer<PhysicMaterial>& d);
  friend bool operator==(const PhysicMaterial&, const PhysicMaterial&) = default;
};

// The value two materials agree on for one property.
float combineMaterialValues(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);

}  // namespace lamplight
