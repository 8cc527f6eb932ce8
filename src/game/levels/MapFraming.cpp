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

std::optional<glm::vec3> MapFraming::abovePlayedLevel(Engine& engine, float fieldOfView, float aspect, float margin) {
  // The level manager switches on the one level in play.
  const LevelContent* played = engine.findObjectOfType<LevelContent>();
  if (!played) return std::nullopt;
  const LevelInfo* info = engine.service<LevelCatalog>().level(played->role, played->number);
  if (!info) return std::nullopt;
  glm::vec3 at = played->transform().position();
  at.y += heightFor(info->extent, fieldOfView, aspect, kTallest, margin);
  return at;
}

void MapFraming::onEnable() {
  if (!Cam) Cam = getComponent<Camera>();
  if (!Cam) return;
  const glm::ivec2 picture = Cam->destinationSize();
  const float aspect = picture.y > 0 ? static_cast<float>(picture.x) / static_cast<float>(picture.y) : 1.0f;
  const auto above = abovePlayedLevel(engine(), Cam->fieldOfView, aspect, margin);
  if (!above) return;
  glm::vec3 at = transform().position();
  at.y = above->y;
  transform().setPosition(at);
}

}  // namespace lamplight
