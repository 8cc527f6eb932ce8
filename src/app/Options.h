#pragma once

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
  std::string screenshot;
  double screenshotAt = 0.0;
  std::string logFile;
  std::string logLevel = "info";
  double frameStep = 1.0 / 60.0;  // headless only
};

// Parses argv. On --help prints and returns exitCode 0; on a bad flag prints one line
// and returns a non-zero exitCode.
struct ParsedOptions {
  Options options;
  std::optional<int> exitCode;
};
ParsedOptions parseCommandLine(int argc, char** argv);

}  // namespace lamplight
