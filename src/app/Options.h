#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lamplight {

// What the command line asked for.
struct Options {
  bool headless = false;
  std::string dataDir;  // empty: the platform's preference folder
  std::string assetsDir;  // empty: the installed assets, else the source tree's
  std::string scene;  // empty: the first scene of the build order
  std::vector<std::string> settings;  // KEY=VALUE, applied in order
  bool printProgress = false;
  std::optional<double> seconds;
  uint64_t seed = 5489u;
  bool seedGiven = false;
  std::string script;
  bool autoplay = false;  // the autopilot plays the player's character in matches
  bool quitAfterMatch = false;
  uint64_t monkeyEvents = 0;  // --monkey: that many random events, 0 for none
  uint64_t soakMatches = 0;   // --soak: that many autoplayed matches, 0 for none
  std::string adsFile;  // empty: every sandbox ad network fills at once
  bool adsDebug = false;
  std::string screenshot;
  double screenshotAt = 0.0;
  // --screenshot-view top: from the shot's moment on, the main camera looks straight
  // down on the level in play, without the interface, framed as the mini-map is.
  bool screenshotFromAbove = false;
  std::string logFile;
  std::string logLevel = "info";
  double frameStep = 1.0 / 60.0;  // headless, or windowed when given
  bool frameStepGiven = false;
  // The window's size in pixels; headless, the size of the screen the UI lays out for.
  int windowWidth = 1280;
  int windowHeight = 720;
  bool gles = false;  // an OpenGL ES 3.0 context, as a phone has
  // Safe-area insets in window pixels: left, top, right, bottom.
  std::array<int, 4> safeArea{0, 0, 0, 0};
};

// "WxH" as two sizes from 320 to 8192, or a reason it is not one.
std::optional<std::string> parseWindowSize(const std::string& text, int& width, int& height);
// "L,T,R,B" as four whole pixels from 0 to 4096, or a reason it is not.
std::optional<std::string> parseSafeArea(const std::string& text, std::array<int, 4>& insets);

// Parses argv. On --help prints and returns exitCode 0; on a bad flag prints one line
// and returns a non-zero exitCode.
struct ParsedOptions {
  Options options;
  std::optional<int> exitCode;
};
ParsedOptions parseCommandLine(int argc, char** argv);

}  // namespace lamplight
