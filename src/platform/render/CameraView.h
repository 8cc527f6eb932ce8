#pragma once

#include "platform/core/Color.h"
#include "platform/core/Layers.h"
#include "platform/render/Ids.h"
#include "platform/scene_io/Describable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace lamplight {

// A part of the destination in fractions of its size, from its top-left corner.
struct ViewportRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

// What a camera does to its destination before drawing. The numbers match the
// ones older scene data uses.
enum class CameraClearFlags {
  Skybox = 1,      // the environment's sky gradient, and depth
  SolidColor = 2,  // the background colour, and depth
  Depth = 3,       // depth only: draws over what earlier cameras left
  Nothing = 4
};

constexpr std::array<EnumName<CameraClearFlags>, 4> enumNames(CameraClearFlags) {
  return {{{"Skybox", CameraClearFlags::Skybox},
           {"SolidColor", CameraClearFlags::SolidColor},
           {"Depth", CameraClearFlags::Depth},
           {"Nothing", CameraClearFlags::Nothing}}};
}

// What one camera sees and where it draws, in the engine's frame: it looks along its
// rotation's +z with +y up.
struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  LayerMask cullingMask = LayerMask::everything();
  float depth = 0.0f;  // cameras draw by ascending depth
  CameraClearFlags clear = CameraClearFlags::Skybox;
  Color clearColor = Color::rgb(49, 77, 121);
  ViewportRect viewport;
  RenderTextureId target;  // empty: the window
};

}  // namespace lamplight
