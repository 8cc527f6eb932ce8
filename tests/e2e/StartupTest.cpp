#include "Run.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

using test::has;
using test::runCommand;
using test::TempDir;

// A headless run opens no window and no sound device, so it loads none of the
// libraries behind them: SDL is opened only when something first calls it.
TEST(Startup, AHeadlessRunLoadsNoWindowOrSoundLibrary) {
  if (!LAMPLIGHT_SDL_ON_DEMAND) GTEST_SKIP() << "this build links SDL";
  TempDir data;
  const auto run = runCommand("LD_DEBUG=files " + std::string(LAMPLIGHT_BINARY) + " --headless --data-dir " +
                              data.arg() + " --scene GamePlay --set tutorial=1 --seconds 1 2>&1");
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_TRUE(has(run.out, "file=libstdc++")) << "no report of the loaded libraries";
  for (const char* library : {"libSDL2", "libX11", "libwayland", "libpulse", "libasound"})
    EXPECT_FALSE(has(run.out, library)) << library << " was loaded";
}

}  // namespace
}  // namespace lamplight
