/*
 * Projects Target through Cam, carries the point into the map image's screen rectangle and sets
 * the arrow's local z angle from the direction between the arrow's centre and that point. start()
 * supplies the arrow's own rectangle, and the map image when none was set. Until all four
 * references exist, update() leaves the arrow alone.
 */
#include "game/player/PlayerPointer.h"

#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight {

void PlayerPointer::describe(Describer<PlayerPointer>& d) {
  d.field("Target", &PlayerPointer::Target).field("Cam", &PlayerPointer::Cam).field("MapImg", &PlayerPointer::MapImg);
}

void PlayerPointer::start() {
  rt = getComponent<RectTransform>();
  if (!MapImg)
    if (Object* parent = object().parent()) MapImg = parent->getComponent<RectTransform>();
}

// The direction must not have zero length, since it is divided by it; update() filters out
// near-zero ones first.
float PlayerPointer::turnToward(glm::vec2 direction) {
  const float length = glm::length(direction);
  const glm::vec2 d = direction / length;
  const float a = std::acos(std::clamp(glm::dot(d, glm::vec2(0.0f, 1.0f)), -1.0f, 1.0f));
  const float sign = d.x >= 0.0f ? 1.0f : -1.0f;  // z of d x up
  // Converts radians to degrees and picks the side: (1,0) is 90 degrees from up with sign 1,
  // giving -90, while (-1,0) gives +90.
  return a * -57.29578f * sign;
}

void PlayerPointer::update() {
  if (!Target || !Cam || !rt || !MapImg) return;
  const Rect map = MapImg->screenRect();
  const Rect arrow = rt->screenRect();
  const glm::ivec2 picture = Cam->destinationSize();
  if (map.width <= 0.0f || map.height <= 0.0f || picture.x <= 0 || picture.y <= 0) return;
  // Picture pixels (y down) to window pixels through the map image, then y up.
  const glm::vec3 s = Cam->worldToScreenPoint(Target->transform().position());
  // For a picture 200 wide shown in a map at x 100 with width 50, s.x of 100 lands at 125.
  const glm::vec2 onMap{map.x + s.x / static_cast<float>(picture.x) * map.width,
                        map.y + s.y / static_cast<float>(picture.y) * map.height};
  const glm::vec2 offset = onMap - arrow.center();
  const glm::vec2 direction{offset.x, -offset.y};
  if (glm::length(direction) < 1e-4f) return;
  const glm::vec3 euler = transform().localEulerAngles();
  transform().setLocalEulerAngles({euler.x, euler.y, turnToward(direction)});
}

}  // namespace lamplight
