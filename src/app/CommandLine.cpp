#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace lamplight {

ParsedOptions parseCommandLine(int argc, char** argv) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  CLI::App cli{"Lamplight: a hide-and-seek game", "lamplight"};
  auto* headless = cli.add_flag("--headless", o.headless, "No window, GL or audio device; fixed frame step");
  cli.add_option("--data-dir", o.dataDir, "Folder of progress.db and analytics.jsonl");
  cli.add_option("--assets", o.assetsDir, "The assets folder")->check(CLI::ExistingDirectory);
  cli.add_option("--scene", o.scene, "Start at this scene instead of the first");
  cli.add_option("--set", o.settings, "Write a saved value KEY=VALUE before the first scene (repeatable)");
  cli.add_flag("--print-progress", o.printProgress, "Print the saved values and exit");
  cli.add_option("--seconds", o.seconds, "Quit after this many seconds of game loop")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "Seed of the shared random generator");
  cli.add_option("--script", o.script, "Play timed input events from this file")->check(CLI::ExistingFile);
  cli.add_flag("--autoplay", o.autoplay, "The autopilot plays the player's character in matches");
  cli.add_flag("--quit-after-match", o.quitAfterMatch, "Quit 3 seconds after the first match has ended");
  // Only a window has pixels to save.
  auto* shot = cli.add_option("--screenshot", o.screenshot, "Save a PNG of the frame at --at seconds")->excludes(headless);
  cli.add_option("--at", o.screenshotAt, "When to take the screenshot, in seconds")->needs(shot)->check(CLI::NonNegativeNumber);
  cli.add_option("--frame-step", o.frameStep, "Headless frame step in seconds")->check(CLI::PositiveNumber);
  cli.add_option("--log", o.logFile, "Write the log to this file");
  cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
  try {
    cli.parse(argc, argv);
    o.seedGiven = cli.count("--seed") > 0;
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    parsed.exitCode = 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "lamplight: " << e.what() << "\n";
    parsed.exitCode = 2;
  }
  return parsed;
}

}  // namespace lamplight
