#pragma once

#include "platform/input/Key.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace lamplight {

// One thing the monkey does to the game, kept for the report of a broken run.
struct MonkeyEvent {
  enum class Kind {
    TapButton,    // a finger on the centre of a visible, usable control
    TapAnywhere,  // a finger anywhere on the screen
    Drag,         // a finger pressed at `from`, moved by `by` over `seconds`, held `hold`;
                  // with `alongside`, a second finger holds that control meanwhile
    Key,          // the back key, or a time-scale key
    Background,   // the game sent to the background for `seconds`, then back
    Wait,         // nothing for `seconds`, so the game's timers run
  };

  uint64_t number = 0;  // 1 for the first event of the run
  double time = 0.0;    // unscaled seconds since the launch began
  std::string scene;    // where it happened
  Kind kind = Kind::Wait;
  std::string target;   // the control's name, if it went for one
  glm::vec2 from{0.0f}; // screen pixels, y down
  glm::vec2 by{0.0f};
  double seconds = 0.0;
  double hold = 0.0;
  std::string alongside;  // a drag's second finger: the control it holds (RUN)
  glm::vec2 alongsideAt{0.0f};
  lamplight::Key key = lamplight::Key::None;

  // One line: "#12 t=3.40 MainMenu tap btn_Play at (640,360)".
  std::string text() const;
};

}  // namespace lamplight
