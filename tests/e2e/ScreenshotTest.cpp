// Screenshots of real runs in a window: what the demo shows at each quality, and the
// OpenGL ES path against desktop GL.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "Run.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace lamplight {
namespace {

using test::has;
using test::runLamplight;
using test::TempDir;
using test::writeScript;

struct Png {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};
  std::array<int, 3> at(int x, int y) const {
    const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
  }
};

Png load(const std::filesystem::path& path) {
  Png png;
  int channels = 0;
  png.pixels.reset(stbi_load(path.c_str(), &png.width, &png.height, &channels, 3));
  return png;
}

// Loose colour checks: the renderer's lighting may change, the scene's palette not.
bool near(std::array<int, 3> seen, std::array<int, 3> expected, int tolerance = 40) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(seen[i] - expected[i]) > tolerance) return false;
  return true;
}

int brightness(std::array<int, 3> c) { return c[0] + c[1] + c[2]; }

TEST(DemoScreenshot, ShowsWidgetsMeshesAndShadowsOnlyAtHighQuality) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (scripts/test.sh provides one)";
  // Under the sanitizers the GL driver's own allocations, made in frames without
  // symbols, read as leaks; the headless runs above check our code for leaks.
  setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
  TempDir data;
  std::array<Png, 2> shots;
  for (int i = 0; i < 2; ++i) {
    const int quality = i == 0 ? 0 : 5;
    const auto file = data.path() / ("demo-q" + std::to_string(quality) + ".png");
    // The level is switched as a player would, with the demo's quality buttons. Fixed
    // frame steps keep the tap frames before the picture however slowly the first
    // frame comes (a loaded machine, the sanitizers).
    const auto script = writeScript(data, "0.2 tap btn_Quality" + std::to_string(quality) + "\n");
    auto run = runLamplight("--scene Demo --data-dir " + data.arg() + " --script " + script +
                            " --frame-step 0.05 --screenshot '" + file.string() + "' --at 1 --seconds 1.2");
    ASSERT_EQ(run.status, 0) << run.out;
    shots[i] = load(file);
    ASSERT_EQ(shots[i].width, 1280);
    ASSERT_EQ(shots[i].height, 720);
  }
  for (const Png& shot : shots) {
    EXPECT_TRUE(near(shot.at(60, 40), {47, 128, 237})) << "the Tap button";
    EXPECT_TRUE(near(shot.at(440, 370), {232, 83, 63})) << "the red crate";
    EXPECT_TRUE(near(shot.at(270, 640), {46, 196, 182})) << "the teal disc";
    EXPECT_GT(shot.at(640, 120)[2], 200) << "a blue sky";
  }
  // The ground beside the capsule lies in its shadow only where shadows are drawn.
  EXPECT_GT(brightness(shots[0].at(560, 435)), brightness(shots[1].at(560, 435)) + 150);
}

// The share of a grid of sampled pixels whose three channels all lie within 8 of the
// other picture's.
double sameColourShare(const Png& a, const Png& b) {
  constexpr int kColumns = 64, kRows = 36, kTolerance = 8;
  int same = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const int x = (2 * column + 1) * a.width / (2 * kColumns), y = (2 * row + 1) * a.height / (2 * kRows);
      const auto p = a.at(x, y), q = b.at(x, y);
      bool close = true;
      for (int i = 0; i < 3; ++i) close = close && std::abs(p[i] - q[i]) <= kTolerance;
      same += close ? 1 : 0;
    }
  return double(same) / (kColumns * kRows);
}

TEST(GlesScreenshot, TheDemoAndAMatchLookTheSameAsOnDesktopGl) {
  // A display of its own where there can be one: without a window manager each new
  // window takes the focus, and a match that loses it pauses, so another test's
  // window would change the picture.
  const std::string launcher =
      std::system("command -v xvfb-run > /dev/null") == 0 ? "xvfb-run -a -s '-screen 0 1280x720x24'" : "";
  if (launcher.empty() && !std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (scripts/test.sh provides one)";
  setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
  TempDir shots;
  struct Case {
    const char* name;
    std::string flags;
  };
  // The match under its mission briefing, with the level and its characters around it.
  const std::vector<Case> cases = {
      {"demo", "--scene Demo --at 1 --seconds 1.2"},
      {"match", "--scene GamePlay --set tutorial=1 --set gamestate=1 --at 12.5 --seconds 12.6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<Png, 2> pictures;
    for (int gles = 0; gles < 2; ++gles) {
      TempDir data;  // both runs start from the same saved progress
      const auto file = shots.path() / (std::string(c.name) + (gles ? "-gles.png" : "-gl.png"));
      // Fixed frames, so both runs reach the same moment whatever the machine's load.
      auto run = runLamplight("--data-dir " + data.arg() + (gles ? " --gles" : "") + " --seed 7 --frame-step 0.1 " +
                                  c.flags + " --screenshot '" + file.string() + "'",
                              launcher);
      ASSERT_EQ(run.status, 0) << run.out;
      if (gles) EXPECT_TRUE(has(run.out, "window: OpenGL ES 3.")) << run.out;
      pictures[gles] = load(file);
      ASSERT_EQ(pictures[gles].width, 1280);
    }
    EXPECT_GE(sameColourShare(pictures[0], pictures[1]), 0.95);
  }
}

}  // namespace
}  // namespace lamplight
