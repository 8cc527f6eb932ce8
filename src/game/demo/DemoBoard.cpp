/*
 * Runs the demo scene from two sides: button operations change the tap count, the render quality
 * or the sparks, while the frame hooks animate the spinner, the dial and the fan. describe
 * publishes the references and operations by name. A reference left unset skips its own effect and
 * leaves the others working.
 */
#include "game/demo/DemoBoard.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/scene_io/Describe.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace lamplight {

void DemoBoard::Tap() {
  ++taps_;
  if (tapLabel) tapLabel->text = "Tapped " + std::to_string(taps_);
  log::info("demo: tapped {}", taps_);
}

void DemoBoard::SetQuality(int level) {
  engine().service<Renderer>().setQualityLevel(level);
  // The label reads the level back from the renderer, so it shows the level in force rather than
  // the one asked for.
  showQuality();
  log::info("demo: quality {}", engine().service<Renderer>().qualityLevel());
}

void DemoBoard::ToggleSparks() {
  if (!sparks) return;
  sparks->setEnabled(!sparks->enabled());
}

void DemoBoard::start() { showQuality(); }

void DemoBoard::showQuality() {
  if (qualityLabel) qualityLabel->text = "Quality " + std::to_string(engine().service<Renderer>().qualityLevel());
}

void DemoBoard::update() {
  const float t = static_cast<float>(engine().clock().time());
  if (spinner) spinner->rotate({0.0f, 45.0f * engine().clock().deltaTime(), 0.0f});
  // Maps the sine's -1 to 1 onto a fill of 0 to 1, one cycle in about 6.28 s.
  if (dial) dial->fillAmount = 0.5f + 0.5f * std::sin(t);
}

// The fan is rebuilt after every update, as the view cones are.
void DemoBoard::lateUpdate() {
  if (!fan) return;
  const float t = static_cast<float>(engine().clock().time());
  const float sweep = 30.0f * std::sin(t * 0.8f);
  const int rays = 24;
  std::vector<glm::vec3> vertices{{0.0f, 0.0f, 0.0f}};
  std::vector<int> triangles;
  for (int i = 0; i <= rays; ++i) {
    // With fanAngle 70 and sweep 0 the headings run from -35 to 35 degrees.
    const float heading = glm::radians(sweep - fanAngle / 2 + fanAngle * static_cast<float>(i) / rays);
    vertices.push_back({std::sin(heading) * fanRadius, 0.0f, std::cos(heading) * fanRadius});
    // Vertex 0 is the centre and step i adds vertex i + 1, so i = 1 joins 0, 1 and 2; 24 slices
    // need 25 rim points.
    if (i > 0) triangles.insert(triangles.end(), {0, i, i + 1});
  }
  fan->clear();
  fan->setVertices(vertices);
  fan->setTriangles(triangles);
  fan->recalculateNormals();
}

void DemoBoard::describe(Describer<DemoBoard>& d) {
  d.field("tapLabel", &DemoBoard::tapLabel).field("qualityLabel", &DemoBoard::qualityLabel);
  d.field("sparks", &DemoBoard::sparks).field("fan", &DemoBoard::fan).field("dial", &DemoBoard::dial);
  d.field("spinner", &DemoBoard::spinner).field("fanRadius", &DemoBoard::fanRadius).field("fanAngle", &DemoBoard::fanAngle);
  d.operation("Tap", &DemoBoard::Tap).operation("SetQuality", &DemoBoard::SetQuality);
  d.operation("ToggleSparks", &DemoBoard::ToggleSparks);
}

}  // namespace lamplight
