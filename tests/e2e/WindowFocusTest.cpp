#include "Run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace lamplight {
namespace {

using test::has;
using test::readFile;
using test::TempDir;

// A window on a display without a window manager loses the focus to each window
// opened after it, as on a test machine where other programs open theirs. A player's
// window then pauses the match; a window a script plays keeps going, since the script
// is the player and says itself when the game goes to the background.
TEST(WindowFocus, AScriptedTutorialWalksOnWhenAnotherWindowTakesTheFocus) {
  // Its own display, so that the only other window is the one opened here.
  if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
  // Under the sanitizers the GL driver's own allocations, made in frames without
  // symbols, read as leaks; the headless runs check our code for leaks.
  setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
  TempDir dir;
  const auto walk = dir.path() / "walk.txt";
  std::ofstream(walk) << "3.0 axis Vertical 1\n12.0 axis Vertical 0\n";
  struct Case {
    const char* name;
    std::string input;
    int seconds;
    bool caught, paused;
  };
  for (const Case& c : {Case{"scripted", "--script '" + walk.string() + "'", 15, true, false},
                        Case{"by hand", "", 6, false, true}}) {
    SCOPED_TRACE(c.name);
    const auto log = dir.path() / (std::string(c.name) + ".log");
    const std::string program = std::string("SDL_AUDIODRIVER=dummy ") + LAMPLIGHT_BINARY;
    // Fixed frames, so a loaded machine changes how long the run takes but not what
    // happens in it. The second window opens once the first has its scene up and takes
    // the focus from it, while the tutorial's bot is still on its way; a slow start (a
    // loaded machine, the sanitizers) must not let it open first.
    const auto both = dir.path() / (std::string(c.name) + ".sh");
    std::ofstream(both) << program << " --scene TutorialScene --seed 7 --frame-step 0.0166666667 --seconds " << c.seconds
                        << " --data-dir '" << (dir.path() / c.name).string() << "' " << c.input << " > '" << log.string()
                        << "' 2>&1 &\n"
                        << "i=0\n"
                        << "until grep -q 'Case Walk' '" << log.string() << "' || [ $i -ge 600 ]; do sleep 0.1; i=$((i+1)); done\n"
                        << program << " --scene Demo --seconds 2 --data-dir '" << (dir.path() / "other").string()
                        << "' > /dev/null 2>&1\nwait\n";
    const auto run = test::runCommand("xvfb-run -a -s '-screen 0 1280x720x24' sh '" + both.string() + "' 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string out = readFile(log);
    EXPECT_EQ(has(out, "info: Captured\n"), c.caught) << out;
    EXPECT_EQ(has(out, "match: paused, the game lost focus"), c.paused) << out;
    if (c.caught) {
      // The focus went before the catch, or this run proves nothing.
      const size_t lost = out.find("window: focus lost");
      ASSERT_NE(lost, std::string::npos) << out;
      EXPECT_LT(lost, out.find("info: Captured\n")) << out;
    }
  }
}

}  // namespace
}  // namespace lamplight
