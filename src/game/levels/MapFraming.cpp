#include "game/levels/MapFraming.h"

#include "game/levels/LevelCatalog.h"
#include "game/levels/LevelContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/scene_io/Describe.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight {
namespace {

// The walls' tops and the map markers above the characters stand this high; seen
// from above they lie further out than the floor under them.
constexpr float kTallest = 3.0f;

}  // namespace

void MapFraming::describe(Describer<MapFraming>& d) {
  d.field("Cam", &MapFraming::Cam).field("margin", &MapFraming::margin);
}

float MapFraming::heightFor(glm::vec2 extent, float fieldOfView, float aspect, float tallest, float margin) {
  const float halfDown = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfAcross = halfDown * aspect;
  // Half the plan over the tangent of half the view, per axis; the larger one rules.
  const float across = (extent.x * 0.5f + margin) / halfAcross;
  const float down = (extent.y * 0.5f + margin) / halfDown;
  return tallest + std::max(across, down);
}

void MapFraming::onEnable() {
  if (!Cam) Cam = getComponent<Camera>();
  if (!Cam) return;
  // The level manager switches on the one level in play.
  const LevelContent* played = engine().findObjectOfType<LevelContent>();
  if (!played) return;
  const LevelInfo* info = engine().service<LevelCatalog>().level(played->role, played->number);
  if (!info) return;
  const glm::ivec2 picture = Cam->destinationSize();
  const float aspect = picture.y > 0 ? static_cast<float>(picture.x) / static_cast<float>(picture.y) : 1.0f;
  glm::vec3 at = transform().position();
  at.y = heightFor(info->extent, Cam->fieldOfView, aspect, kTallest, margin);
  transform().setPosition(at);
}

}  // namespace lamplight
