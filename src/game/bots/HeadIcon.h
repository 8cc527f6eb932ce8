#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Icon.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec3.hpp>

namespace lamplight {

class Camera;
struct Rect;

// A status icon over a character's head (the snowflake of a frozen bot), painted in
// the main camera's view on a dark disc so it reads on any floor. It shrinks with
// distance like the world around it, within limits that keep it legible. Nothing is
// drawn without a window or a main camera, while the point is behind the camera, or
// while a wall stands between the camera and the object (the body the icon marks).
class HeadIcon : public Component {
 public:
  Icon icon = Icon::Snowflake;
  Color color = Color::rgb(0x9f, 0xe3, 0xff);
  float height = 1.4f;  // world units above the object's position
  float size = 0.7f;    // world units across

  static void describe(Describer<HeadIcon>& d);

  void lateUpdate() override;

  // The icon's square in window pixels for a camera, or false when not in view.
  static bool place(const Camera& camera, const glm::vec3& world, float size, Rect& out);
};

}  // namespace lamplight
