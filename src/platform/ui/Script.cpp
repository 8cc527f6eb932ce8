/*
 * Parses input scripts into a list of timed events. Loading reads the whole file under a size
 * limit and hands it to the parser, which cuts it into lines, strips comments and blanks, and has
 * a line reader turn each remaining line into one event. The first bad line throws an error with
 * its file and line, so a script is returned whole or not at all.
 */
#include "platform/ui/Script.h"

#include "platform/core/OneLine.h"
#include "platform/core/TextFile.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace lamplight {
namespace {

// Hours of events at one a frame; more is a wrong file, not a script.
constexpr size_t kMaxScriptBytes = 16u << 20;

// The carriage return counts as blank, so files with Windows line ends parse too.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A '#' inside a word stays: "tap Door#2 # open" keeps "Door#2" and loses only the note.
std::string_view withoutComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

// The first word, and the rest of the text after the spaces that follow it.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
  const auto end = text.find_first_of(" \t");
  if (end == std::string_view::npos) return {text, {}};
  return {text.substr(0, end), trim(text.substr(end))};
}

// The number must take up the whole text, so "12px" fails, as do "inf" and "nan". `out` may
// already be changed when this returns false.
template <class Number>
bool parseNumber(std::string_view text, Number& out) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end && std::isfinite(static_cast<double>(out));
}

constexpr int kMaxFinger = 99;

// Keeps a reference to the file name, which must outlive the reader.
class LineReader {
 public:
  LineReader(const std::string& file, int line) : file_(file), line_(line) {}

  [[noreturn]] void fail(const std::string& problem) const { throw ScriptError(file_, line_, problem); }

  static inline const std::string kVerbs = "tap, axis, key, down, move, up, drag, background, foreground or quit";

  // The words are views into `text`, not copies; the drag event relies on this to find where its
  // name ends. The text must not begin with a blank, or the first word would be empty.
  static std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
      auto [word, rest] = splitWord(text);
      words.push_back(word);
      text = rest;
    }
    return words;
  }

  // Parsed as an integer, so "1.5" is refused as well as values out of range.
  int readFinger(std::string_view text) const {
    int finger = -1;
    if (!parseNumber(text, finger) || finger < 0 || finger > kMaxFinger)
      fail("expected a finger from 0 to " + std::to_string(kMaxFinger) + ", got \"" + std::string(text) + "\"");
    return finger;
  }

  float readCoordinate(std::string_view text) const {
    float value = 0.0f;
    if (!parseNumber(text, value)) fail("expected a number of canvas units, got \"" + std::string(text) + "\"");
    return value;
  }

  // Takes a trimmed line without its comment: first the time, then the verb, then whatever that
  // verb expects. Fields the verb does not use keep their defaults.
  ScriptEvent read(std::string_view text) const {
    ScriptEvent event;
    event.line = line_;
    auto [timeText, rest] = splitWord(text);
    if (!parseNumber(timeText, event.time) || event.time < 0.0)
      fail("expected a time in seconds, got \"" + std::string(timeText) + "\"");
    auto [verb, arguments] = splitWord(rest);
    if (verb == "tap") {
      event.kind = ScriptEvent::Kind::Tap;
      if (arguments.empty()) fail("tap needs an object name");
      event.name = arguments;
    } else if (verb == "axis") {
      event.kind = ScriptEvent::Kind::Axis;
      // The value is what follows the last blank, which lets the name hold spaces: "Mouse X 0.5"
      // gives "Mouse X" and 0.5.
      const auto lastSpace = arguments.find_last_of(" \t");
      if (lastSpace == std::string_view::npos) fail("axis needs a name and a value");
      event.name = trim(arguments.substr(0, lastSpace));
      const std::string_view valueText = arguments.substr(lastSpace + 1);
      if (!parseNumber(valueText, event.value)) fail("expected an axis value, got \"" + std::string(valueText) + "\"");
    } else if (verb == "key") {
      event.kind = ScriptEvent::Kind::Key;
      const auto key = keyFromName(arguments);
      if (!key) fail("unknown key \"" + std::string(arguments) + "\"");
      event.key = *key;
    } else if (verb == "down" || verb == "move") {
      event.kind = verb == "down" ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Move;
      const auto words = split(arguments);
      if (words.size() != 3) fail(std::string(verb) + " needs a finger, x and y");
      event.finger = readFinger(words[0]);
      event.point = {readCoordinate(words[1]), readCoordinate(words[2])};
    } else if (verb == "up") {
      event.kind = ScriptEvent::Kind::Up;
      const auto words = split(arguments);
      if (words.size() != 1) fail("up needs a finger and nothing more");
      event.finger = readFinger(words[0]);
    } else if (verb == "drag") {
      event.kind = ScriptEvent::Kind::Drag;
      // The name may hold spaces; the three numbers close the line.
      auto words = split(arguments);
      // One word of name at least, plus the three numbers.
      if (words.size() < 4) fail("drag needs a name, dx, dy and seconds");
      event.point = {readCoordinate(words[words.size() - 3]), readCoordinate(words[words.size() - 2])};
      const std::string_view secondsText = words.back();
      if (!parseNumber(secondsText, event.seconds) || event.seconds <= 0.0)
        fail("expected a drag time above 0 seconds, got \"" + std::string(secondsText) + "\"");
      // The distance from the start of the arguments to the first number is the name's length with
      // its trailing blanks: in "Look Pad 10 0 0.5" the "10" starts at 9, leaving "Look Pad" after
      // trimming.
      const auto nameEnd = static_cast<size_t>(words[words.size() - 3].data() - arguments.data());
      event.name = trim(arguments.substr(0, nameEnd));
    } else if (verb == "background" || verb == "foreground" || verb == "quit") {
      event.kind = verb == "quit"         ? ScriptEvent::Kind::Quit
                   : verb == "background" ? ScriptEvent::Kind::Background
                                          : ScriptEvent::Kind::Foreground;
      if (!arguments.empty()) fail(std::string(verb) + " takes nothing after it");
    } else {
      fail(verb.empty() ? "expected an event after the time (" + kVerbs + ")"
                        : "unknown event \"" + std::string(verb) + "\" (" + kVerbs + ")");
    }
    return event;
  }

 private:
  const std::string& file_;
  int line_;
};

// Stream formatting keeps messages short: 1.5 rather than the 1.500000 of std::to_string.
std::string numberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

// The base class is built first, so the message reads `file` before it is moved into the member. A
// line of 0 is left out of the message.
ScriptError::ScriptError(std::string file, int line, const std::string& problem)
    : std::runtime_error(oneLine(file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + problem)),
      file(std::move(file)),
      line(line) {}

Script Script::parse(std::string_view text, const std::string& file) {
  Script script;
  int lineNumber = 0;
  while (!text.empty() || lineNumber == 0) {
    ++lineNumber;
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline empties the text, which ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const std::string_view content = trim(withoutComment(line));
    if (content.empty()) continue;
    LineReader reader(file, lineNumber);
    ScriptEvent event = reader.read(content);
    // Equal times pass and keep their order in the file; only a step back in time is an error.
    if (!script.events.empty() && event.time < script.events.back().time)
      reader.fail("time " + numberText(event.time) + " comes before the previous event's " +
                  numberText(script.events.back().time));
    script.events.push_back(std::move(event));
  }
  return script;
}

Script Script::load(const std::filesystem::path& path) {
  std::string problem;
  auto text = readTextFile(path, kMaxScriptBytes, problem);
  if (!text) throw ScriptError(path.string(), 0, "cannot read the file (" + problem + ")");
  return parse(*text, path.string());
}

}  // namespace lamplight
