/*
 * Draws rows of four rigged characters in a real window, checks shirt colours in the pixels read
 * back, and can save pictures of the poses. lineUp writes the scene text, load places it and sets
 * each Animator, settle runs frames and returns the pixels, and chest and at turn a character into
 * the colour at its chest. That order matters, since chest needs a built rig and at needs pixels
 * drawn with the same camera. The window is shared by the tests, while each test attaches an
 * engine of its own.
 */
#include "game/characters/Characters.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/CharacterRig.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene_io/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace lamplight {
namespace {

constexpr glm::ivec2 kWindowSize{960, 540};

// Opened on the first call and kept until the process ends. A failed open leaves null, which later
// calls return without trying again.
Window* sharedWindow() {
  static std::unique_ptr<Window> window = Window::open({"character test", kWindowSize, false, false});
  return window.get();
}

// Ints, not bytes, so that a failed check prints the channels as numbers and not as characters.
struct Rgb {
  int r = 0, g = 0, b = 0;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// Four characters in a row on a lawn, seen from the front at a phone camera's height.
std::string lineUp(const char* lookField, const std::array<std::string, 4>& looks, float heading) {
  // The camera stands at z = 6.5 and its half turn makes it look back at the row on z = 0, so
  // heading 0 shows the fronts and 180 the backs.
  std::string objects = R"({"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": "#7fb85a"}]},
    {"name": "Sun", "rotation": [50, 150, 0], "components": [{"type": "DirectionalLight"}]},
    {"name": "Main", "position": [0, 2.2, 6.5], "rotation": [12, 180, 0],
     "components": [{"type": "Camera", "fieldOfView": 40}]})";
  for (int i = 0; i < 4; ++i) {
    // The x positions are -2.7, -0.9, 0.9 and 2.7, centred on the camera. Each look is pasted in
    // as raw JSON, so an index goes in bare but a name must bring its own quotes.
    objects += R"(, {"name": "C)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-2.7f + 1.8f * i) +
               R"(, 0, 0], "rotation": [0, )" + std::to_string(heading) + R"(, 0], "components": [
        {"type": "Animator", "controller": "Character"}, {"type": "CharacterRig", ")" + lookField + R"(": )" + looks[i] + "}]}";
  }
  return R"({"objects": [)" + objects + "]}";
}

class CharacterRigGl : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = sharedWindow();
    // Skipping leaves engine_ null, and TearDown still runs after a skip, which is why it tests
    // the pointer.
    if (!window_) GTEST_SKIP() << "no display for a GL window (run under xvfb-run)";
    registerRenderComponents();
    registerAnimComponents();
    registerCharacters();
    engine_ = std::make_unique<Engine>(Engine::Options{false, 1});
    engine_->service<Renderer>().attach(*window_);
    engine_->service<Renderer>().setQualityLevel(4);
  }
  void TearDown() override {
    // Lets go of the shared window while the engine still exists, so the next test can attach its
    // own renderer to it.
    if (engine_) engine_->service<Renderer>().detach();
  }

  // Each character is put in its pose the way the game does it: by parameters.
  void load(const std::string& json, const std::array<const char*, 4>& poses) {
    auto result = engine_->service<SceneManager>().loadSceneText(json);
    // A failed assert returns only from this helper. Callers wrap load in ASSERT_NO_FATAL_FAILURE
    // so that the test stops too.
    ASSERT_TRUE(result.ok()) << result.error;
    for (int i = 0; i < 4; ++i) {
      Animator& a = *engine_->find("C" + std::to_string(i))->getComponent<Animator>();
      // Copied to a string so that the comparisons below look at the text and not at pointers.
      const std::string pose = poses[i];
      // Poses needing a trigger, a number, a direct Play or several parameters have their own
      // branch. Any other name is set as a bool of that name, as with Victory or Run, and
      // Locomotion sets nothing.
      if (pose == "Wave") a.SetTrigger("Wave");
      else if (pose == "Sprint") a.SetFloat("InputMagnitude", 1.5f);
      else if (pose == "CrouchWalk") a.SetBool("Crouch", true), a.SetFloat("InputMagnitude", 0.5f);
      else if (pose == "Airborne") a.SetBool("IsGrounded", false);
      else if (pose == "JumpMove") a.Play("JumpMove");
      else if (pose == "StrafeLeft") a.SetBool("IsStrafing", true), a.SetFloat("InputHorizontal", -1.0f);
      else if (pose == "StepRight") a.SetBool("IsStrafing", true), a.SetFloat("InputHorizontal", 0.5f);
      else if (pose == "WalkBack") a.SetBool("IsStrafing", true), a.SetFloat("InputVertical", -0.5f);
      else if (pose != "Locomotion") a.SetBool(pose, true);
    }
  }
  // Runs `seconds` of frames, then reads back the last one.
  std::vector<uint8_t> settle(double seconds, const std::string& shot) {
    // Part frames are cut off: 0.55 s at 30 frames a second is 16.5, so 16 run.
    const int frames = static_cast<int>(seconds * 30);
    for (int i = 0; i < frames; ++i) {
      engine_->frame(1.0 / 30);
      // The last frame is held back from the swap so that it can still be read and saved; the swap
      // after that shows it.
      if (i + 1 < frames) window_->swap();
    }
    std::vector<uint8_t> pixels = window_->readPixels();
    if (const char* folder = std::getenv("LAMPLIGHT_RENDER_SHOTS")) window_->savePng(std::string(folder) + "/" + shot + ".png");
    window_->swap();
    return pixels;
  }
  Rgb at(const std::vector<uint8_t>& pixels, glm::vec3 world) {
    const glm::vec3 p = engine_->find("Main")->getComponent<Camera>()->worldToScreenPoint(world);
    // A point off the screen is moved to the nearest edge pixel, which keeps the index inside the
    // buffer.
    const int x = std::clamp(int(p.x), 0, kWindowSize.x - 1), y = std::clamp(int(p.y), 0, kWindowSize.y - 1);
    // Four bytes a pixel, row after row: the pixel at (480, 270) starts at byte (270 * 960 + 480)
    // * 4 = 1038720.
    const uint8_t* px = &pixels[(size_t(y) * kWindowSize.x + x) * 4];
    return {px[0], px[1], px[2]};
  }
  glm::vec3 chest(int i) { return engine_->find("C" + std::to_string(i))->find("Rig/Hips/Torso/Chest")->transform().position(); }

  Window* window_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

TEST_F(CharacterRigGl, TheFourPlayerLooksShowTheirShirtColours) {
  const std::array<const char*, 4> states{"Locomotion", "Locomotion", "Locomotion", "Locomotion"};
  ASSERT_NO_FATAL_FAILURE(load(lineUp("look", {"0", "1", "2", "3"}, 0.0f), states));
  const auto pixels = settle(0.5, "looks-idle");
  const Rgb scout = at(pixels, chest(0)), dash = at(pixels, chest(1)), shadow = at(pixels, chest(2)), blaze = at(pixels, chest(3));
  // Compares channels by a margin instead of an exact colour, because lighting changes the values
  // that reach the screen.
  EXPECT_TRUE(scout.b > scout.r + 60 && scout.b > scout.g + 30) << "blue " << scout;
  EXPECT_TRUE(dash.g > dash.r + 60 && dash.g > dash.b + 30) << "green " << dash;
  EXPECT_TRUE(shadow.b > shadow.g + 50 && shadow.r > shadow.g + 20) << "purple " << shadow;
  EXPECT_TRUE(blaze.r > blaze.g + 80 && blaze.r > blaze.b + 80) << "red " << blaze;
}

TEST_F(CharacterRigGl, PosesReadFromTheFrontAndTheBack) {
  const std::array<const char*, 4> states{"Sprint", "Victory", "Wave", "CrouchWalk"};
  ASSERT_NO_FATAL_FAILURE(load(lineUp("look", {"0", "1", "2", "3"}, 0.0f), states));
  // The pixels are not checked here. The asserts cover loading, and the poses are there to be
  // looked at in the saved pictures.
  settle(0.7, "poses-front");
  ASSERT_NO_FATAL_FAILURE(load(lineUp("look", {"0", "1", "2", "3"}, 180.0f), states));
  settle(0.7, "poses-back");
  const std::array<const char*, 4> more{"Disappoint", "Airborne", "JumpMove", "Run"};
  ASSERT_NO_FATAL_FAILURE(load(lineUp("lookName", {"\"SeekerBot\"", "\"HiderBot\"", "\"HiderBot2\"", "\"HiderBot3\""}, 30.0f), more));
  settle(0.4, "bots");
  const std::array<const char*, 4> strafing{"StrafeLeft", "StepRight", "WalkBack", "Sprint"};
  ASSERT_NO_FATAL_FAILURE(load(lineUp("look", {"0", "1", "2", "3"}, 0.0f), strafing));
  settle(0.55, "strafing");
}

}  // namespace
}  // namespace lamplight
