#pragma once

#include "platform/input/Key.h"

#include <glm/vec2.hpp>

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
  enum class Kind { Tap, Axis, Key, Quit, Down, Move, Up, Drag, Background, Foreground };
  double time = 0.0;
  Kind kind = Kind::Quit;
  std::string name;  // the tapped or dragged object's or the axis's name
  float value = 0.0f;
  Key key = Key::None;
  int finger = 0;           // down, move, up
  glm::vec2 point{0.0f};    // down, move: canvas units from the lower left, y up; drag: the offset
  double seconds = 0.0;     // drag: how long the finger takes to get there
  int line = 0;
};

// A list of input events, one a line, in time order:
//   <t> tap <object name>      a finger on the first active button of that name
//   <t> axis <name> <value>    sets a virtual axis (names may hold spaces: "Mouse X")
//   <t> key <name>             a key pressed for one frame ("Escape", "W", "Alpha1")
//   <t> down <finger> <x> <y>  a finger (0..99) goes down at a canvas point (units
//                              from the lower left, y up)
//   <t> move <finger> <x> <y>  that finger moves there
//   <t> up <finger>            that finger lifts where it is
//   <t> drag <name> <dx> <dy> <seconds>
//                              a finger down on the centre of the named control,
//                              moving by (dx, dy) canvas units at an even pace over
//                              the seconds, then lifting; later events go on meanwhile
//   <t> background             the game goes to the background (a phone's home
//                              button, the window losing focus)
//   <t> foreground             and comes back
//   <t> quit                   ends the run
// Blank lines are skipped, and '#' at a line's start or after a space starts a comment.
struct Script {
  std::vector<ScriptEvent> events;

  static Script parse(std::string_view text, const std::string& file);
  static Script load(const std::filesystem::path& path);
};

}  // namespace lamplight
