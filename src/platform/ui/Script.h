#pragma once

#include "platform/input/Key.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lamplight {

// A line of an input script that cannot be played; the message reads
// "<file>:<line>: <problem>" (line 0 when the file itself cannot be read).
struct ScriptError : std::runtime_error {
  ScriptError(std::string file, int line, const std::string& problem);
  std::string file;
  int line = 0;
};

// One timed input event; `time` is real seconds since launch.
struct ScriptEvent {
  enum class Kind { Tap, Axis, Key, Quit };
  double time = 0.0;
  Kind kind = Kind::Quit;
  std::string name;  // the tapped object's or the axis's name
  float value = 0.0f;
  Key key = Key::None;
  int line = 0;
};

// A list of input events, one a line, in time order:
//   <t> tap <object name>      a finger on the first active button of that name
//   <t> axis <name> <value>    sets a virtual axis (names may hold spaces: "Mouse X")
//   <t> key <name>             a key pressed for one frame ("Escape", "W", "Alpha1")
//   <t> quit                   ends the run
// Blank lines are skipped, and '#' at a line's start or after a space starts a comment.
struct Script {
  std::vector<ScriptEvent> events;

  static Script parse(std::string_view text, const std::string& file);
  static Script load(const std::filesystem::path& path);
};

}  // namespace lamplight
