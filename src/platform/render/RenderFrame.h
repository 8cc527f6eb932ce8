#pragma once

#include "platform/render/CameraView.h"
#include "platform/render/DrawItem.h"
#include "platform/render/LightView.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace lamplight {

class ParticleSimulation;

struct ParticleDraw {
  const ParticleSimulation* simulation = nullptr;
  int layer = 0;
};

// One frame, as the components left it after lateUpdate: what the GL side draws,
// and what tests inspect without GL. Cameras are in drawing order (ascending depth,
// then the order they were enabled).
struct RenderFrame {
  std::vector<CameraView> cameras;
  std::vector<DrawItem> items;
  std::vector<ParticleDraw> particles;
  std::optional<LightView> light;
  glm::ivec2 screenSize{0};
};

// Whether a camera's culling mask lets it see something on `layer`.
inline bool sees(const CameraView& camera, int layer) { return camera.cullingMask.contains(layer); }

// The items one camera draws, in the frame's order.
std::vector<const DrawItem*> itemsSeenBy(const RenderFrame& frame, const CameraView& camera);

}  // namespace lamplight
