#include "game/bots/HeadIcon.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/IconField.h"

#include <algorithm>
#include <cmath>

namespace lamplight {

namespace {

// Below this it is a speck on a phone; above it, it hides the character.
constexpr float kMinPixels = 36.0f;
constexpr float kMaxPixels = 110.0f;

}  // namespace

void HeadIcon::describe(Describer<HeadIcon>& d) {
  d.field("icon", &HeadIcon::icon).field("color", &HeadIcon::color);
  d.field("height", &HeadIcon::height).field("size", &HeadIcon::size);
}

bool HeadIcon::place(const Camera& camera, const glm::vec3& world, float size, Rect& out) {
  const glm::vec3 screen = camera.worldToScreenPoint(world);
  if (screen.z <= camera.nearClipPlane) return false;
  const float halfFov = glm::radians(camera.fieldOfView) * 0.5f;
  const float focal = static_cast<float>(camera.destinationSize().y) * 0.5f / std::tan(halfFov);
  const float pixels = std::clamp(size * focal / screen.z, kMinPixels, kMaxPixels);
  out = {screen.x - pixels * 0.5f, screen.y - pixels * 0.5f, pixels, pixels};
  return true;
}

void HeadIcon::lateUpdate() {
  Renderer* renderer = engine().findService<Renderer>();
  Camera* camera = Camera::main();
  if (!renderer || !renderer->attached() || !camera) return;
  const glm::vec3 head = transform().position() + glm::vec3(0.0f, height, 0.0f);
  Rect square;
  if (!place(*camera, head, size, square)) return;
  // While the body under it is hidden behind a wall it stays hidden too: it must not
  // give a hider away. The body counts as seen when its middle or its top is.
  if (Physics* physics = engine().findService<Physics>()) {
    const glm::vec3 eye = camera->transform().position();
    const LayerMask walls = LayerMask::named({"Default", "Ground"});
    const glm::vec3 top = transform().position() + glm::vec3(0.0f, height * 0.5f, 0.0f);
    if (physics->linecast(eye, transform().position(), walls) && physics->linecast(eye, top, walls)) return;
  }
  Painter& painter = renderer->overlay();
  painter.circle(square.center(), square.width * 0.5f, Color::rgb(0x20, 0x26, 0x3a, 200));
  const float inset = square.width * 0.16f;
  painter.icon(icon, {square.x + inset, square.y + inset, square.width - 2 * inset, square.height - 2 * inset}, color);
}

}  // namespace lamplight
