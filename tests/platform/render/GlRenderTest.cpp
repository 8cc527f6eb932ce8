#include "SceneFixture.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/RuntimeMesh.h"
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

namespace lamplight {
namespace {

constexpr glm::ivec2 kWindowSize{480, 270};

// One window for the whole program: opening a GL context is the slow part. It stays
// open until the process ends, so the GL driver is still loaded when the leak checker
// looks at what the driver itself keeps.
Window* sharedWindow() {
  static Window* window = Window::open({"render test", kWindowSize, false, false}).release();
  return window;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  int brightness() const { return r + g + b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

class Screen {
 public:
  explicit Screen(const Window& window) : size_(window.drawableSize()), pixels_(window.readPixels()) {}
  Rgb at(glm::vec2 p) const {
    const int x = std::clamp(int(p.x), 0, size_.x - 1), y = std::clamp(int(p.y), 0, size_.y - 1);
    const uint8_t* px = &pixels_[(size_t(y) * size_.x + x) * 4];
    return {px[0], px[1], px[2]};
  }
  size_t distinctColours() const {
    std::set<uint32_t> colours;
    for (size_t i = 0; i < pixels_.size(); i += 4) colours.insert(pixels_[i] | pixels_[i + 1] << 8 | pixels_[i + 2] << 16);
    return colours.size();
  }

 private:
  glm::ivec2 size_;
  std::vector<uint8_t> pixels_;
};

bool mostly(const Rgb& c, char channel) {
  const int v = channel == 'r' ? c.r : channel == 'g' ? c.g : c.b;
  const int others = channel == 'r' ? std::max(c.g, c.b) : channel == 'g' ? std::max(c.r, c.b) : std::max(c.r, c.g);
  return v > others + 40;
}

// Screenshots for looking at, when LAMPLIGHT_RENDER_SHOTS names a folder.
void keepScreenshot(const Window& window, const std::string& name) {
  if (const char* folder = std::getenv("LAMPLIGHT_RENDER_SHOTS")) window.savePng(std::string(folder) + "/" + name + ".png");
}

class GlRender : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = sharedWindow();
    if (!window_) GTEST_SKIP() << "no display for a GL window (run under xvfb-run)";
    scene_ = std::make_unique<test::RenderScene>(Engine::Options{false, 1});
    scene_->renderer().attach(*window_);
    ASSERT_TRUE(scene_->renderer().attached());
  }
  void TearDown() override {
    if (scene_) scene_->renderer().detach();
  }

  // One frame drawn and read back, as the frame loop would before swapping.
  Screen frame() {
    scene_->engine().frame(1.0 / 60);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    Screen screen(*window_);
    window_->swap();
    return screen;
  }
  Camera& camera(const char* name) { return *scene_->engine().find(name)->getComponent<Camera>(); }
  glm::vec2 pixelOf(const char* cameraName, glm::vec3 world) { return glm::vec2(camera(cameraName).worldToScreenPoint(world)); }

  Window* window_ = nullptr;
  std::unique_ptr<test::RenderScene> scene_;
};

// Ground, three boxes, a sun from the -x side low enough to throw the red box's
// shadow onto the ground at +x, and a camera looking down at it all.
constexpr const char* kBoxes = R"({"objects": [
    {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": "#7fb85a"}]},
    {"name": "Red", "position": [0, 0.5, 0], "scale": [1, 1, 1],
     "components": [{"type": "MeshRenderer", "color": "#e04030"}]},
    {"name": "Blue", "position": [-2.5, 0.75, 1], "scale": [1, 1.5, 1],
     "components": [{"type": "MeshRenderer", "color": "#3060e0"}]},
    {"name": "Yellow", "position": [2.5, 0.5, 2.5], "rotation": [0, 30, 0],
     "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": "#f0d030"}]},
    {"name": "Sun", "rotation": [40, 90, 0], "components": [{"type": "DirectionalLight"}]},
    {"name": "Main", "tag": "MainCamera", "position": [0, 6, -7], "rotation": [38, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 55}]}]})";

TEST_F(GlRender, BoxesShowTheirColoursAndShadowsFollowTheQualityLevel) {
  scene_->load(kBoxes);
  const glm::vec3 shadowed{1.3f, 0.0f, -0.2f}, lit{-1.0f, 0.0f, -1.2f};
  for (int level : {0, 4}) {
    SCOPED_TRACE("quality " + std::to_string(level));
    scene_->renderer().setQualityLevel(level);
    const Screen screen = frame();
    keepScreenshot(*window_, "boxes-quality-" + std::to_string(level));
    EXPECT_GT(screen.distinctColours(), 50u);  // shaded, not blank
    const Rgb red = screen.at(pixelOf("Main", {0, 0.5f, -0.5f}));
    const Rgb blue = screen.at(pixelOf("Main", {-2.5f, 0.75f, 0.5f}));
    const Rgb yellow = screen.at(pixelOf("Main", {2.5f, 0.9f, 2.5f}));
    const Rgb ground = screen.at(pixelOf("Main", lit));
    const Rgb sky = screen.at({kWindowSize.x / 2.0f, 2.0f});
    EXPECT_TRUE(mostly(red, 'r')) << red;
    EXPECT_TRUE(mostly(blue, 'b')) << blue;
    EXPECT_TRUE(yellow.r > 120 && yellow.g > 100 && yellow.b < yellow.g - 60) << yellow;
    EXPECT_TRUE(mostly(ground, 'g')) << ground;
    EXPECT_TRUE(sky.b > sky.r && sky.b > 150) << sky;
    const Rgb shade = screen.at(pixelOf("Main", shadowed));
    if (level == 0) EXPECT_NEAR(shade.brightness(), ground.brightness(), 30) << shade << " vs " << ground;
    else EXPECT_LT(shade.brightness(), ground.brightness() - 60) << shade << " vs " << ground;
  }
  // Multisampling changes edges, not colours.
  scene_->renderer().setQualityLevel(5);
  const Screen smooth = frame();
  keepScreenshot(*window_, "boxes-quality-5");
  EXPECT_TRUE(mostly(smooth.at(pixelOf("Main", {0, 0.5f, -0.5f})), 'r'));
}

TEST_F(GlRender, ViewportRectsPlaceCamerasFromTheTopLeftInDepthOrder) {
  scene_->load(R"({"objects": [
      {"name": "Corner", "components": [{"type": "Camera", "depth": 1, "rect": [0.5, 0, 0.5, 0.5],
                                         "clearFlags": "SolidColor", "backgroundColor": "#ff0000"}]},
      {"name": "Main", "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#0000ff"}]},
      {"name": "Under", "components": [{"type": "Camera", "depth": -1, "clearFlags": "SolidColor",
                                        "backgroundColor": "#00ff00"}]}]})");
  const Screen screen = frame();
  const Rgb topRight = screen.at({kWindowSize.x * 0.75f, kWindowSize.y * 0.25f});
  const Rgb bottomRight = screen.at({kWindowSize.x * 0.75f, kWindowSize.y * 0.75f});
  EXPECT_TRUE(topRight.r == 255 && topRight.b == 0) << topRight;  // drawn last, over the main camera
  EXPECT_TRUE(bottomRight.b == 255 && bottomRight.g == 0) << bottomRight;  // the lower camera is covered
}

TEST_F(GlRender, RenderTextureCameraShowsThroughTheOverlay) {
  scene_->load(R"({"objects": [
      {"name": "Marker", "layer": "Minimap", "position": [0, 0, 0], "scale": [2, 1, 2],
       "components": [{"type": "MeshRenderer", "color": "#20d0d0"}]},
      {"name": "Map", "position": [0, 10, 0], "rotation": [90, 0, 0],
       "components": [{"type": "Camera", "targetTextureSize": [64, 64], "cullingMask": ["Minimap"],
                       "clearFlags": "SolidColor", "backgroundColor": "#ff00ff", "fieldOfView": 30}]},
      {"name": "Main", "components": [{"type": "Camera", "cullingMask": [], "clearFlags": "SolidColor",
                                       "backgroundColor": "#000000"}]}]})");
  Camera& map = camera("Map");
  // The marker fills the middle of the map; the corners show the background. The map
  // is drawn into its texture, then shown by the overlay in the window's left half.
  const auto paint = [&] {
    scene_->engine().onPhase(Phase::Render, 50, [&] {
      scene_->renderer().overlay().image({0, 0, 240, 240}, map.renderTexture());
    });
  };
  paint();
  frame();  // the first frame fills the texture
  const Screen screen = frame();
  keepScreenshot(*window_, "render-texture");
  const Rgb middle = screen.at({120, 120});
  EXPECT_TRUE(middle.g > 120 && middle.b > 120 && middle.r < 100) << middle;
  const Rgb corner = screen.at({3, 3});
  EXPECT_TRUE(corner.r > 200 && corner.b > 200 && corner.g < 60) << corner;
  const Rgb outside = screen.at({400, 120});
  EXPECT_EQ(outside.brightness(), 0) << outside;
}

TEST_F(GlRender, RuntimeMeshReplacedEveryFrameShowsOnlyTheLatest) {
  scene_->load(R"({"objects": [
      {"name": "Cone", "position": [0, 0, 5],
       "components": [{"type": "RuntimeMesh", "color": "#ff9020", "meshName": "View Mesh"}]},
      {"name": "Sun", "components": [{"type": "DirectionalLight"}]},
      {"name": "Main", "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#000000"}]}]})");
  RuntimeMesh& mesh = *scene_->engine().find("Cone")->getComponent<RuntimeMesh>();
  // A fan of one triangle in the camera's view plane, on the left, then on the right.
  for (float side : {-1.0f, 1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    const glm::vec3 vertices[] = {{side * 0.3f, -1, 0}, {side * 2.0f, -1, 0}, {side * 1.15f, 1, 0}};
    const int triangles[] = {0, 1, 2};
    mesh.clear();
    mesh.setVertices(vertices);
    mesh.setTriangles(triangles);
    mesh.recalculateNormals();
    const Screen screen = frame();
    const Rgb shown = screen.at(pixelOf("Main", {side * 1.15f, 0, 5}));
    const Rgb other = screen.at(pixelOf("Main", {-side * 1.15f, 0, 5}));
    EXPECT_TRUE(shown.r > 150 && shown.r > shown.b + 80) << shown;
    EXPECT_EQ(other.brightness(), 0) << other;
  }
  // A see-through cone lets half of the black behind it through.
  const Rgb opaque = frame().at(pixelOf("Main", {-1.15f, 0, 5}));
  mesh.transparent = true;
  mesh.color = mesh.color.withAlpha(0.5f);
  const Rgb halfway = frame().at(pixelOf("Main", {-1.15f, 0, 5}));
  EXPECT_NEAR(halfway.r, opaque.r / 2, 12) << halfway << " vs " << opaque;
}

// A flat runtime mesh on the ground of the boxes' scene, half in the red box's
// shadow: lit, it darkens there as the ground does; unlit (a view cone), it shows its
// own colour in the shadow as in the sun, whatever the light.
TEST_F(GlRender, AnUnlitRuntimeMeshKeepsItsColourInTheShade) {
  std::string scene = kBoxes;
  scene.insert(scene.rfind("]}"), R"(, {"name": "Cone", "position": [0, 0.02, 0],
      "components": [{"type": "RuntimeMesh", "color": "#ffc400", "meshName": "View Mesh"}]})");
  scene_->load(scene);
  scene_->renderer().setQualityLevel(4);
  RuntimeMesh& mesh = *scene_->engine().find("Cone")->getComponent<RuntimeMesh>();
  const glm::vec3 vertices[] = {{-1.6f, 0, -1.6f}, {1.8f, 0, -1.6f}, {1.8f, 0, -0.1f}, {-1.6f, 0, -0.1f}};
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  mesh.setVertices(vertices);
  mesh.setTriangles(triangles);
  mesh.recalculateNormals();
  const glm::vec3 shadowed{1.3f, 0.02f, -0.2f}, lit{-1.0f, 0.02f, -1.2f};
  for (bool unlit : {false, true}) {
    SCOPED_TRACE(unlit ? "unlit" : "lit");
    mesh.unlit = unlit;
    const Screen screen = frame();
    keepScreenshot(*window_, unlit ? "runtime-mesh-unlit" : "runtime-mesh-lit");
    const Rgb sun = screen.at(pixelOf("Main", lit)), shade = screen.at(pixelOf("Main", shadowed));
    if (!unlit) {
      EXPECT_LT(shade.brightness(), sun.brightness() - 60) << shade << " vs " << sun;
      continue;
    }
    for (const Rgb& seen : {sun, shade}) {
      EXPECT_NEAR(seen.r, 255, 3) << seen;
      EXPECT_NEAR(seen.g, 196, 3) << seen;
      EXPECT_NEAR(seen.b, 0, 3) << seen;
    }
  }
}

TEST_F(GlRender, OverlayShapesTextAndClipsLandWhereTheyWereRecorded) {
  scene_->load(R"({"objects": [{"name": "Main", "components": [{"type": "Camera", "clearFlags": "SolidColor",
                                                                  "backgroundColor": "#000000"}]}]})");
  const Color red = Color::rgb(255, 0, 0), green = Color::rgb(0, 255, 0), blue = Color::rgb(0, 0, 255);
  const Color white = Color::rgb(255, 255, 255);
  scene_->engine().onPhase(Phase::Render, 50, [&] {
    Painter& p = scene_->renderer().overlay();
    p.roundedRect({10, 10, 60, 40}, 8, red);
    p.circle({120, 30}, 20, green);
    p.ring({180, 30}, 20, 4, blue);
    p.rect({220, 10, 100, 20}, Brush(white, FillMethod::Horizontal, 0.5f));
    p.circle({380, 40}, 30, Brush(red, FillMethod::Radial, 0.25f));  // the top-right quarter
    p.pushClip({10, 100, 30, 30});
    p.rect({0, 90, 200, 60}, blue);  // shows only inside the clip
    p.popClip();
    p.text("Lamplight", {60, 100, 200, 40}, {32.0f, FontWeight::Bold}, white);
    p.icon(Icon::Star, {300, 100, 60, 60}, Color::rgb(255, 220, 0));
  });
  const Screen screen = frame();
  keepScreenshot(*window_, "overlay");

  const Rgb black{};
  const auto expect = [&](glm::vec2 at, Rgb want) {
    const Rgb got = screen.at(at);
    EXPECT_TRUE(std::abs(got.r - want.r) < 30 && std::abs(got.g - want.g) < 30 && std::abs(got.b - want.b) < 30)
        << "at " << at.x << ", " << at.y << ": " << got;
  };
  expect({40, 30}, {255, 0, 0});
  expect({11, 11}, black);  // the rounded corner is cut away
  expect({120, 30}, {0, 255, 0});
  expect({180, 12}, {0, 0, 255});  // on the ring's band
  expect({180, 30}, black);         // its hole
  expect({240, 20}, {255, 255, 255});
  expect({300, 20}, black);  // past the half that is filled
  expect({395, 25}, {255, 0, 0});
  expect({365, 25}, black);
  expect({395, 55}, black);
  expect({25, 115}, {0, 0, 255});
  expect({100, 140}, black);  // clipped away
  expect({330, 130}, {255, 220, 0});  // the star's middle

  int lit = 0;  // the text's pixels
  for (int y = 100; y < 140; ++y)
    for (int x = 60; x < 260; ++x) lit += screen.at({x, y}).brightness() > 600;
  EXPECT_GT(lit, 300);
}

TEST_F(GlRender, ParticlesShowInFrontOfTheCamera) {
  scene_->load(R"({"objects": [
      {"name": "Sparks", "position": [0, 0, 6], "rotation": [-90, 0, 0],
       "components": [{"type": "ParticleSystem", "burst": 60, "speed": 0.01, "radius": 0.6, "lifetime": 5,
                       "startColor": "#ffe040", "endColor": "#ffe040", "startSize": 0.5, "endSize": 0.5}]},
      {"name": "Main", "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#000000"}]}]})");
  const Screen screen = frame();
  keepScreenshot(*window_, "particles");
  const Rgb centre = screen.at(pixelOf("Main", {0, 0, 6}));
  EXPECT_TRUE(centre.r > 150 && centre.g > 120 && centre.b < 100) << centre;
  EXPECT_EQ(screen.at({5, 5}).brightness(), 0);
}

TEST(WindowEvents, SdlEventsArriveTranslated) {
  Window* window = sharedWindow();
  if (!window) GTEST_SKIP() << "no display for a GL window (run under xvfb-run)";
  while (window->poll()) {
  }
  const auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_a;
  push(key);
  key.key.repeat = 1;  // held keys repeat; the game only wants the press
  push(key);
  key.key.keysym.sym = SDLK_AC_BACK;  // the phone's back key
  key.key.repeat = 0;
  push(key);
  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_RIGHT;
  button.button.x = 30;
  button.button.y = 40;
  push(button);
  button.button.which = SDL_TOUCH_MOUSEID;  // a finger's copy as a mouse: the finger reports itself
  push(button);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);

  std::vector<WindowEvent> events;
  while (auto e = window->poll()) events.push_back(*e);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, WindowEvent::Type::KeyDown);
  EXPECT_EQ(events[0].key, "A");
  EXPECT_EQ(events[1].key, "Escape");
  EXPECT_EQ(events[2].type, WindowEvent::Type::PointerDown);
  EXPECT_EQ(events[2].button, 1);
  EXPECT_EQ(events[2].position, glm::vec2(30, 40));  // one pixel per window unit here
  EXPECT_EQ(events[3].type, WindowEvent::Type::Quit);
}

}  // namespace
}  // namespace lamplight
