/*
 * Builds the one-line text of an event, which the monkey logs as the event begins and prints
 * again, for the events it still keeps, when a run breaks.
 */
#include "game/monkey/MonkeyEvent.h"

#include <cstdio>

namespace lamplight {
namespace {

std::string point(glm::vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f,%.0f)", p.x, p.y);
  return text;
}

std::string duration(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}

}  // namespace

std::string MonkeyEvent::text() const {
  char head[96];
  // The cast matches %llu whatever type uint64_t is on the platform, and snprintf cuts a head too
  // long for the buffer.
  std::snprintf(head, sizeof head, "#%llu t=%.2f ", static_cast<unsigned long long>(number), time);
  std::string line = head + scene + " ";
  switch (kind) {
    case Kind::TapButton: line += "tap " + target + " at " + point(from) + " for " + duration(seconds); break;
    case Kind::TapAnywhere: line += "tap at " + point(from) + " for " + duration(seconds); break;
    case Kind::Drag:
      // Optional parts appear only when set: with no target, hold or second finger, the line reads
      // "drag from (10,20) by (30,-5) over 0.50 s".
      line += "drag " + (target.empty() ? std::string() : target + " ") + "from " + point(from) + " by " + point(by) +
              " over " + duration(seconds) + (hold > 0.0 ? ", held " + duration(hold) : "") +
              (alongside.empty() ? "" : ", with " + alongside + " held at " + point(alongsideAt));
      break;
    case Kind::Key: line += "key " + std::string(keyName(key)); break;
    case Kind::Background: line += "background for " + duration(seconds); break;
    case Kind::Wait: line += "wait " + duration(seconds); break;
  }
  return line;
}

}  // namespace lamplight
