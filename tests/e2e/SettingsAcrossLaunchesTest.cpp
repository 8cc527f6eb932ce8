#include "Run.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

using test::has;
using test::runLamplight;
using test::TempDir;
using test::writeScript;

// Two launches over one data folder. The sound setting belongs to the run: muted, it
// stays muted from screen to screen, and the next launch starts at full volume. The
// quality choice is saved.
TEST(SettingsAcrossLaunches, MuteLastsTheRunAndTheQualityChoiceIsKept) {
  TempDir data;
  const std::string flags = "--headless --scene MainMenu --data-dir " + data.arg();
  // Muted, off to the role screen and back: the settings show the sound-off button,
  // so a tap on the sound-on button finds it hidden.
  auto first = runLamplight(flags + " --seconds 8 --script " +
                            writeScript(data, "1.0 tap btn_Settings\n1.8 tap SoundOnBtn\n2.2 tap btn_QualityHigh\n"
                                              "2.6 tap btn_CloseSettings\n3.4 tap btn_Play\n4.6 tap btn_ModeBack\n"
                                              "5.6 tap btn_Settings\n6.4 tap SoundOnBtn\n"));
  EXPECT_EQ(first.status, 3) << first.out;
  const size_t refused = first.out.find("script: cannot tap");
  EXPECT_EQ(first.out.find("script: cannot tap SoundOnBtn: inactive"), refused) << first.out;
  EXPECT_EQ(first.out.find("script: cannot tap", refused + 1), std::string::npos) << "only the last tap fails\n"
                                                                                  << first.out;

  // The next launch: the sound is on again, so its button is the one shown.
  auto second = runLamplight(flags + " --seconds 4 --script " +
                             writeScript(data, "1.0 tap btn_Settings\n1.8 tap SoundOnBtn\n"));
  EXPECT_EQ(second.status, 0) << second.out;
  auto progress = runLamplight("--headless --data-dir " + data.arg() + " --print-progress");
  EXPECT_TRUE(has(progress.out, "quality=1\n")) << progress.out;
}

}  // namespace
}  // namespace lamplight
