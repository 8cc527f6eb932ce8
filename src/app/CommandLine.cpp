/*
 * Turns argv into Options and, when the program should stop at once, an exit code. Flags are bound
 * straight to the option fields, and validators judge their text during the parse: an empty string
 * accepts it, anything else is the reason for refusing. What depends on several flags, or on
 * whether a flag was given, is settled after the parse. The window and safe-area parsers return an
 * optional reason instead, which their flags turn into the validators' form. An unset exit code
 * means the game may run.
 */
#include "app/Options.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace lamplight {
namespace {

// CLI11's own number checks let "nan" and "inf" through, and those never end a loop.
CLI::Validator finiteWithin(double low, double high, bool lowIncluded = true) {
  std::ostringstream bounds;
  bounds << (lowIncluded ? "[" : "(") << low << ", " << high << "]";
  // The validator outlives this call, so the bounds and their printed form are captured by value.
  return CLI::Validator(
      [=, range = bounds.str()](std::string& text) -> std::string {
        double value = 0.0;
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, value);
        // from_chars stops at the first character it cannot use, so "5s" is refused because stop
        // falls short of the end. It does read "nan" and "inf" as numbers, which is why isfinite
        // is asked as well.
        if (error != std::errc() || stop != end || !std::isfinite(value)) return "expected a number, got " + text;
        // With (0, 1], the range of --frame-step, 0 is refused and 1 accepted.
        if (value < low || (!lowIncluded && value == low) || value > high)
          return text + " is outside " + range;
        return "";
      },
      "NUMBER");
}

// The whole text must be a number that fits: no sign, no silent saturation.
const CLI::Validator kUnsigned64(
    [](std::string& text) -> std::string {
      uint64_t value = 0;
      const char* end = text.data() + text.size();
      // For an unsigned type from_chars takes no minus sign, so "-1" is an error rather than a
      // wrapped value, and 18446744073709551616, one past the top, is reported as out of range.
      auto [stop, error] = std::from_chars(text.data(), end, value);
      if (error != std::errc() || stop != end) return "expected a whole number from 0 to 18446744073709551615, got " + text;
      return "";
    },
    "UINT64");

// A data folder that exists must be a folder, and one that does not must be one the
// game can make: the part of the path that exists is folders, and no link points
// nowhere. Only looked at, so a refused path is left as it was.
const CLI::Validator kFolderOrNone(
    [](std::string& text) -> std::string {
      namespace fs = std::filesystem;
      auto kind = [](fs::file_type type) -> std::string {
        switch (type) {
          case fs::file_type::regular: return "a file";
          case fs::file_type::fifo: return "a named pipe";
          case fs::file_type::socket: return "a socket";
          case fs::file_type::character:
          case fs::file_type::block: return "a device";
          default: return "something else";
        }
      };
      std::error_code ec;
      const fs::path path(text);
      // status follows links, so a link to a folder passes as a folder. A link whose target is
      // missing counts as not existing here and is caught by the next check, which looks at the
      // link itself.
      if (const auto status = fs::status(path, ec); fs::exists(status))
        return fs::is_directory(status) ? "" : text + " is " + kind(status.type()) + ", not a folder";
      if (fs::is_symlink(fs::symlink_status(path, ec))) return text + " is a link to nothing";
      // The nearest ancestor that exists decides. For /a/b/c with only /a there, /a/b is passed
      // over, then /a ends the search if it is a folder and refuses the path if it is not.
      for (fs::path above = fs::absolute(path, ec).parent_path(); !above.empty(); above = above.parent_path()) {
        const auto status = fs::status(above, ec);
        if (fs::is_directory(status)) break;
        if (fs::exists(status)) return text + " cannot be made: " + above.string() + " is " + kind(status.type());
        // The parent of the root is the root again, so without this stop the walk might never end.
        if (above == above.root_path()) break;
      }
      return "";
    },
    "FOLDER");

// In Options an empty string means the flag was not given, so an explicit empty value would be
// mistaken for that.
const CLI::Validator kNotEmpty([](std::string& text) { return text.empty() ? std::string("an empty value") : ""; }, "");

// A day of simulated time is far beyond any test or automation run.
constexpr double kMaxSeconds = 86400.0;

// The whole text as one whole number within [low, high].
bool readWhole(std::string_view text, int low, int high, int& out) {
  const char* end = text.data() + text.size();
  // A number that parses is stored before its range is checked, so out means something only when
  // this returns true.
  auto [stop, error] = std::from_chars(text.data(), end, out);
  return !text.empty() && error == std::errc() && stop == end && out >= low && out <= high;
}

}  // namespace

std::optional<std::string> parseWindowSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  // The split is at the first x and each side must be a number to its end: "1280x720" gives 1280
  // and 720, while "1280x720x2" leaves "720x2" for the height and is refused.
  if (x == std::string::npos || !readWhole(std::string_view(text).substr(0, x), 320, 8192, width) ||
      !readWhole(std::string_view(text).substr(x + 1), 320, 8192, height))
    return "expected WIDTHxHEIGHT, each from 320 to 8192 pixels, got \"" + text + "\"";
  return std::nullopt;
}

std::optional<std::string> parseSafeArea(const std::string& text, std::array<int, 4>& insets) {
  std::string_view rest = text;
  for (size_t i = 0; i < insets.size(); ++i) {
    // The last inset takes all that remains instead of looking for a comma, so a fifth number is
    // refused: "0,0,0,0,5" leaves "0,5" for the bottom.
    const auto comma = i + 1 < insets.size() ? rest.find(',') : std::string_view::npos;
    if (i + 1 < insets.size() && comma == std::string_view::npos) break;
    if (!readWhole(rest.substr(0, comma), 0, 4096, insets[i])) break;
    if (i + 1 == insets.size()) return std::nullopt;
    // A comma was found on this path, so the start is at most the length of rest and substr cannot
    // throw. After "10,20,30," the rest is empty, which readWhole refuses.
    rest = rest.substr(comma + 1);
  }
  return "expected LEFT,TOP,RIGHT,BOTTOM in whole pixels from 0 to 4096, got \"" + text + "\"";
}

ParsedOptions parseCommandLine(int argc, char** argv) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  CLI::App cli{"Lamplight: a hide-and-seek game", "lamplight"};
  // Options that others name in needs or excludes are kept as pointers, so they must be added
  // before the ones that name them.
  auto* headless = cli.add_flag("--headless", o.headless, "No window, GL or audio device; fixed frame step");
  auto* dataDir = cli.add_option("--data-dir", o.dataDir, "Folder of progress.db and analytics.jsonl")->check(kNotEmpty & kFolderOrNone);
  cli.add_option("--assets", o.assetsDir, "The assets folder")->check(CLI::ExistingDirectory);
  cli.add_option("--scene", o.scene, "Start at this scene instead of the first")->check(kNotEmpty);
  cli.add_option("--set", o.settings, "Write a saved value KEY=VALUE before the first scene (repeatable)");
  cli.add_flag("--print-progress", o.printProgress, "Print the saved values and exit");
  auto* seconds = cli.add_option("--seconds", o.seconds, "Quit after this many seconds of game loop")->check(finiteWithin(0.0, kMaxSeconds));
  cli.add_option("--seed", o.seed, "Seed of the shared random generator (default: from the system)")->check(kUnsigned64);
  auto* script = cli.add_option("--script", o.script, "Play timed input events from this file")->check(kNotEmpty & CLI::ExistingFile);
  auto* autoplay = cli.add_flag("--autoplay", o.autoplay, "The autopilot plays the player's character in matches");
  auto* quitAfterMatch = cli.add_flag("--quit-after-match", o.quitAfterMatch, "Quit 3 seconds after the first match has ended");
  cli.add_option("--ads", o.adsFile, "Sandbox ad networks' settings (JSON); default: every network fills at once")
      ->check(CLI::ExistingFile);
  cli.add_flag("--ads-debug", o.adsDebug, "Show the ad test panel and write the ad trace lines");
  // The monkey plays alone, headless, and never on the player's own progress.
  auto* monkey = cli.add_option("--monkey", o.monkeyEvents, "Play this many seeded random events, checking the game after each")
      ->check(CLI::Range(uint64_t{1}, uint64_t{1'000'000'000}))
      ->needs(headless)
      ->needs(dataDir)
      ->excludes(script)
      ->excludes(autoplay)
      ->excludes(quitAfterMatch)
      ->excludes(seconds);
  // 0 is refused since it is the field's value for no soak run. Unlike --monkey, this may be
  // combined with --autoplay, as its matches are autoplayed anyway.
  cli.add_option("--soak", o.soakMatches, "Play this many autoplayed matches of every level and role in one run")
      ->check(CLI::Range(uint64_t{1}, uint64_t{100'000}))
      ->needs(headless)
      ->needs(dataDir)
      ->excludes(monkey)
      ->excludes(script)
      ->excludes(quitAfterMatch)
      ->excludes(seconds);
  // Only a window has pixels to save.
  auto* shot = cli.add_option("--screenshot", o.screenshot, "Save a PNG of the frame at --at seconds")->excludes(headless)->check(kNotEmpty);
  cli.add_option("--at", o.screenshotAt, "When to take the screenshot, in seconds")->needs(shot)->check(finiteWithin(0.0, kMaxSeconds));
  // Held as text only for the parse; afterwards it becomes the screenshotFromAbove flag.
  std::string shotView = "follow";
  cli.add_option("--screenshot-view", shotView, "follow (what the player sees) or top (the level in play from straight above)")
      ->needs(shot)
      ->check(CLI::IsMember({"follow", "top"}));
  cli.add_option("--frame-step", o.frameStep,
                 "Fixed frame step in seconds (headless: default 1/60; windowed: frames take it whatever the clock says)")
      ->check(finiteWithin(0.0, 1.0, false));
  cli.add_option("--log", o.logFile, "Write the log to this file (its folder must exist)")->check(kNotEmpty);
  cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember(log::levelNames()));
  std::string window, safeArea;
  // The check itself stores both sizes in the options; the bound string only keeps the text.
  // --safe-area works the same way.
  cli.add_option("--window", window, "Window size WIDTHxHEIGHT in pixels (headless: the screen laid out for)")
      ->check([&o](const std::string& text) { return parseWindowSize(text, o.windowWidth, o.windowHeight).value_or(""); });
  cli.add_flag("--gles", o.gles, "Render through an OpenGL ES 3.0 context, as on a phone")->excludes(headless);
  cli.add_option("--safe-area", safeArea, "Insets LEFT,TOP,RIGHT,BOTTOM in pixels kept clear of widgets (a notch, corners)")
      ->check([&o](const std::string& text) { return parseSafeArea(text, o.safeArea).value_or(""); });
  try {
    cli.parse(argc, argv);
    // The count tells a given value from the default, even when someone passes exactly the
    // default.
    o.seedGiven = cli.count("--seed") > 0;
    o.frameStepGiven = cli.count("--frame-step") > 0;
    o.screenshotFromAbove = shotView == "top";
    // Checked only now because --window may follow --safe-area. At 1280x720 the sides may take 640
    // pixels together and top and bottom 360, so "0,200,0,200" is refused with 400.
    const auto& [left, top, right, bottom] = o.safeArea;
    // Half of the screen is left for the game, or the reference layout could not fit.
    if (left + right > o.windowWidth / 2 || top + bottom > o.windowHeight / 2) {
      std::cerr << "lamplight: --safe-area " << safeArea << " leaves less than half of the " << o.windowWidth << "x"
                << o.windowHeight << " screen\n";
      parsed.exitCode = 2;
    }
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so its handler must come first, or --help would end with
    // code 2.
    std::cout << cli.help();
    parsed.exitCode = 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "lamplight: " << e.what() << "\n";
    parsed.exitCode = 2;
  }
  return parsed;
}

}  // namespace lamplight
