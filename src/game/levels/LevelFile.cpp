/*
 * Turns the text of a level into a LevelFile, or throws a LevelFileError that names the file and
 * line at fault. parseLevelFile feeds numbered lines to a Reader, which takes them either as plan
 * rows or as a key with its arguments, and fills one LevelFile as it goes. Positions are also
 * noted with their line numbers, so that finish can test them once the whole plan is known. Those
 * last checks run in a fixed order: the plan is squared off first, then places are proved to lie
 * on floor, and the bot placement and route search build on both.
 */
#include "game/levels/LevelFile.h"

#include "game/levels/LevelPalette.h"
#include "game/levels/PropKit.h"
#include "game/match/Role.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <sstream>

namespace lamplight {
namespace {

// Strips spaces and tabs only, so a carriage return has to be gone before this runs. Blank text
// gives an empty string.
std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Split by hand, not through a string stream: every launch reads every level.
std::vector<std::string> words(const std::string& text) {
  // Runs of white space count as one gap, so no empty word comes out. The check at line end
  // matters because trailing white space leaves both iterators at the end with nothing between
  // them.
  std::vector<std::string> out;
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  for (auto at = text.begin(); at != text.end();) {
    at = std::find_if_not(at, text.end(), space);
    const auto end = std::find_if(at, text.end(), space);
    if (at != end) out.emplace_back(at, end);
    at = end;
  }
  return out;
}

// Comma-separated parts, trimmed; as reading up to each comma would give them, a
// last empty part (after a trailing comma, or of an empty text) is not one.
std::vector<std::string> splitCommas(const std::string& text) {
  // "1 2, 3 4," gives "1 2" and "3 4", while "1 2,,3 4" gives an empty part in the middle, which
  // placements turns into an error.
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1)
    parts.push_back(trim(std::string_view(text).substr(from, comma - from)));
  if (from < text.size()) parts.push_back(trim(std::string_view(text).substr(from)));
  return parts;
}

// Both signs block the floor alike here; nothing in the reading or the checks tells them apart.
bool isWall(char c) { return c == '#' || c == '='; }

// One line of the file being read, with what it needs to complain.
class Line {
 public:
  // Keeps a reference to the file name, so a Line must not outlive the string it was given. Reader
  // passes the name inside its own level_.
  Line(const std::string& file, int number) : file_(file), number_(number) {}

  [[noreturn]] void fail(const std::string& problem) const {
    throw LevelFileError(file_ + ":" + std::to_string(number_) + ": " + problem);
  }
  int number() const { return number_; }

  // The whole word must be consumed, so "3m" is no number. The finite test is needed as well,
  // because from_chars accepts "inf" and "nan".
  std::optional<float> tryNumber(const std::string& word) const {
    float value = 0.0f;
    const char* end = word.data() + word.size();
    auto [at, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
  }
  float number(const std::string& word, const char* what) const {
    auto value = tryNumber(word);
    if (!value) fail(std::string(what) + " must be a number, not \"" + word + "\"");
    return *value;
  }
  // Reads through a float, so "3.0" passes as 3 while "2.5" is refused. Both bounds are allowed
  // values, and testing them before the cast keeps the conversion in range.
  int count(const std::string& word, const char* what, int low, int high) const {
    const float value = number(word, what);
    if (value != std::floor(value) || value < static_cast<float>(low) || value > static_cast<float>(high))
      fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", not " + word);
    return static_cast<int>(value);
  }
  // Takes the two words at index and index + 1. Words beyond them are not looked at, so callers
  // check the total count themselves.
  glm::vec2 place(const std::vector<std::string>& w, size_t index) const {
    if (w.size() < index + 2) fail("expected a place: column and row");
    return {number(w[index], "a column"), number(w[index + 1], "a row")};
  }
  // Returns what the palette lookup gives, not the word as written, so the level stores resolved
  // colours.
  std::string colour(const std::string& word) const {
    auto hex = paletteColour(word);
    if (!hex) fail("unknown colour \"" + word + "\" (a palette name or #rrggbb)");
    return *hex;
  }
  void expectWords(const std::vector<std::string>& w, size_t low, size_t high, const char* form) const {
    if (w.size() < low || w.size() > high) fail(std::string("expected ") + form);
  }

 private:
  const std::string& file_;
  int number_;
};

// Degrees run clockwise from north, and the names match in capitals only.
std::optional<float> compassHeading(const std::string& word) {
  static const std::map<std::string, float> headings{{"N", 0.0f},    {"NE", 45.0f},  {"E", 90.0f},  {"SE", 135.0f},
                                                      {"S", 180.0f}, {"SW", 225.0f}, {"W", 270.0f}, {"NW", 315.0f}};
  auto found = headings.find(word);
  if (found == headings.end()) return std::nullopt;
  return found->second;
}

// A plain number is kept as written, without wrapping: 450 stays 450 and -90 stays -90.
float heading(const Line& line, const std::string& word) {
  if (auto compass = compassHeading(word)) return *compass;
  return line.number(word, "a facing (N, NE, E... or degrees)");
}

// Reads the level one line at a time; what a single line cannot tell is checked at
// the end, against the whole file.
class Reader {
 public:
  // The name goes in before any line is read, since each Line made later refers to it.
  explicit Reader(const std::string& file) { level_.file = file; }

  void readLine(const std::string& raw, int number) {
    Line line(level_.file, number);
    // Inside the plan a row is stored untrimmed, because leading spaces are columns. Neither the
    // comment rule nor the blank line rule applies here: '#' is a wall, and an empty line is a row
    // that moves the later ones down. A row holding just "end" closes the plan, whatever rooms
    // those letters name.
    if (inPlan_) {
      if (trim(raw) == "end") {
        inPlan_ = false;
        return;
      }
      level_.plan.push_back(raw);
      planLines_.push_back(number);
      return;
    }
    const std::string text = trim(raw);
    if (text.empty() || text.front() == '#') return;
    const auto space = text.find_first_of(" \t");
    const std::string key = text.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : trim(text.substr(space));
    // Only the presence of a key is asked for later, by finish and checkRole.
    seen_[key] = number;
    readKey(line, key, rest);
  }

  // Missing lines are reported at the last line of the file, having none of their own. checkPlan
  // must come first, as the other checks look up cells in the padded rows, and checkRoutes needs
  // checkPlaces before it to index its grid within bounds. The level is moved out at the end, so
  // the Reader is spent after one call.
  LevelFile finish(int lastLine) {
    Line end(level_.file, lastLine);
    if (inPlan_) end.fail("the plan has no \"end\" line");
    for (const char* key : {"title", "briefing", "role", "time", "spawn", "plan"})
      if (!seen_.count(key)) end.fail(std::string("the level has no \"") + key + "\" line");
    checkPlan();
    checkPlaces();
    checkRole(end);
    checkRoutes();
    return std::move(level_);
  }

 private:
  // Keys with a list go back to rest and split it at commas, because w splits at white space
  // alone. Prop kinds are tried last, so a kind sharing its name with a key above would be read as
  // that key.
  void readKey(const Line& line, const std::string& key, const std::string& rest) {
    const auto w = words(rest);
    if (key == "title") {
      if (rest.empty()) line.fail("a title needs its text");
      level_.title = rest;
    } else if (key == "briefing") {
      if (rest.empty()) line.fail("a briefing needs its text");
      // Several briefing lines add up to one text, joined by single spaces, whereas a later title
      // replaces the earlier one.
      level_.briefing += (level_.briefing.empty() ? "" : " ") + rest;
    } else if (key == "role") {
      line.expectWords(w, 1, 1, "role hider or role seeker");
      if (w[0] == "hider") level_.role = match::kHiderRole;
      else if (w[0] == "seeker") level_.role = match::kSeekerRole;
      else line.fail("the role is hider or seeker, not \"" + w[0] + "\"");
    } else if (key == "time") {
      line.expectWords(w, 1, 1, "time <seconds>");
      level_.time = line.number(w[0], "the time");
      if (level_.time < 10.0f || level_.time > 900.0f) line.fail("the time must lie between 10 and 900 seconds");
    } else if (key == "room") {
      readRoom(line, w);
    } else if (key == "plan") {
      if (!w.empty()) line.fail("the plan starts on the line after \"plan\"");
      if (!level_.plan.empty()) line.fail("a level has one plan");
      inPlan_ = true;
      // Kept so that complaints about the plan as a whole can point at its opening line.
      planStart_ = line.number();
    } else if (key == "spawn") {
      line.expectWords(w, 2, 3, "spawn <column> <row> [facing]");
      level_.spawn = line.place(w, 0);
      if (w.size() == 3) level_.spawnHeading = heading(line, w[2]);
      // Not marked as reachable, since the route search starts from here.
      places_.push_back({level_.spawn, line.number(), "the spawn"});
    } else if (key == "find" || key == "moves" || key == "bots") {
      roleOnly(line, key, match::kSeekerRole);
      line.expectWords(w, 1, 1, (key + " <number>").c_str());
      int& value = key == "find" ? level_.find : key == "moves" ? level_.moves : level_.bots;
      // A level may have zero moves, but find and bots start at 1. Whether find exceeds bots waits
      // for checkRole, as the two lines may come in either order.
      value = line.count(w[0], key.c_str(), key == "moves" ? 0 : 1, 12);
      if (key == "bots") botsLine_ = line.number();
    } else if (key == "hide") {
      roleOnly(line, key, match::kSeekerRole);
      for (const auto& part : placements(line, rest)) {
        const auto p = words(part);
        line.expectWords(p, 2, 3, "hide <column> <row> [crouch], ...");
        if (p.size() == 3 && p[2] != "crouch") line.fail("a hide point is crouch or standing, not \"" + p[2] + "\"");
        // The third word can only be "crouch" by now, so the word count alone decides: "hide 3 4
        // crouch, 6 2" gives a crouching point and a standing one.
        level_.hides.push_back({line.place(p, 0), p.size() == 3});
        places_.push_back({level_.hides.back().at, line.number(), "a hide point", true});
      }
    } else if (key == "seeker") {
      roleOnly(line, key, match::kHiderRole);
      readSeeker(line, w);
    } else if (key == "patrol") {
      roleOnly(line, key, match::kHiderRole);
      for (const auto& part : placements(line, rest)) {
        const auto p = words(part);
        line.expectWords(p, 2, 2, "patrol <column> <row>, <column> <row>, ...");
        level_.patrol.push_back(line.place(p, 0));
        places_.push_back({level_.patrol.back(), line.number(), "a patrol point", true});
      }
    } else if (key == "detect") {
      roleOnly(line, key, match::kHiderRole);
      for (const auto& part : placements(line, rest)) {
        const auto p = words(part);
        line.expectWords(p, 7, 7, "detect <column> <row> <across> <down> goto <column> <row>, ...");
        if (p[4] != "goto") line.fail("expected \"goto\" before the seeker's point");
        // Words 0 to 3 are the area, word 4 is "goto" and words 5 and 6 are the point. The area's
        // own place need only be on floor; the point must also be within walking reach of the
        // spawn.
        level_.detects.push_back({area(line, p, 0), line.place(p, 5)});
        places_.push_back({level_.detects.back().area.at, line.number(), "a detect area"});
        places_.push_back({level_.detects.back().point, line.number(), "a detect area's point", true});
      }
    } else if (key == "nogo") {
      roleOnly(line, key, match::kHiderRole);
      for (const auto& part : placements(line, rest)) {
        const auto p = words(part);
        line.expectWords(p, 12, 12, "nogo <column> <row> <across> <down> regain <c> <r> <across> <down> divert <c> <r>");
        if (p[4] != "regain" || p[9] != "divert") line.fail("expected \"regain\" and \"divert\"");
        // Words 0 to 3 are the no-go area, 5 to 8 the regain area and 10 to 11 the divert point,
        // with the two keywords at 4 and 9. Only the last two places must be reachable on foot.
        level_.nogos.push_back({area(line, p, 0), area(line, p, 5), line.place(p, 10)});
        places_.push_back({level_.nogos.back().area.at, line.number(), "a no-go area"});
        places_.push_back({level_.nogos.back().regain.at, line.number(), "a regain area", true});
        places_.push_back({level_.nogos.back().divert, line.number(), "a divert point", true});
      }
    } else if (key == "safe") {
      roleOnly(line, key, match::kHiderRole);
      for (const auto& part : placements(line, rest)) {
        const auto p = words(part);
        line.expectWords(p, 2, 2, "safe <column> <row>, ...");
        level_.safes.push_back(line.place(p, 0));
        places_.push_back({level_.safes.back(), line.number(), "a safe zone", true});
      }
    } else if (findProp(key)) {
      readProps(line, key, rest);
    } else {
      line.fail("unknown line \"" + key + "\"");
    }
  }

  // A doubled comma fails, a single trailing one is accepted, and a key with nothing after it
  // gives an empty list without complaint.
  std::vector<std::string> placements(const Line& line, const std::string& rest) {
    auto parts = splitCommas(rest);
    for (const auto& part : parts)
      if (part.empty()) line.fail("an empty place in the list");
    return parts;
  }

  // A negative role means no role line has been read yet, which is why that line has to stand
  // above those that depend on it.
  void roleOnly(const Line& line, const std::string& key, int role) {
    if (level_.role < 0) line.fail("\"" + key + "\" comes after the role line");
    if (level_.role != role)
      line.fail("\"" + key + "\" belongs to " + (role == match::kHiderRole ? "hider" : "seeker") + " levels");
  }

  // Reads four words from index on, and the last two without a bounds check, so the caller must
  // have run expectWords first.
  LevelFile::Area area(const Line& line, const std::vector<std::string>& w, size_t index) {
    LevelFile::Area a{line.place(w, index), {line.number(w[index + 2], "a width"), line.number(w[index + 3], "a depth")}};
    if (a.size.x < 0.5f || a.size.y < 0.5f || a.size.x > 40.0f || a.size.y > 40.0f)
      line.fail("an area is 0.5 to 40 metres across");
    return a;
  }

  void readRoom(const Line& line, const std::vector<std::string>& w) {
    if (w.size() < 4) line.fail("expected room <letter> <floor colour> <wall colour> <name>");
    // Allowing letters only keeps a room from taking the signs for wall or space. Capital and
    // small letters name different rooms. The room line may stand below the plan, because the
    // plan's cells are not matched to rooms until checkPlan.
    if (w[0].size() != 1 || !std::isalpha(static_cast<unsigned char>(w[0][0])))
      line.fail("a room is named in the plan by one letter, not \"" + w[0] + "\"");
    const char letter = w[0][0];
    if (level_.room(letter)) line.fail(std::string("room ") + letter + " is already defined");
    std::string name = w[3];
    for (size_t i = 4; i < w.size(); ++i) name += " " + w[i];
    level_.rooms.push_back({letter, name, line.colour(w[1]), line.colour(w[2])});
  }

  // A facing is accepted only straight after the place; speed and sight follow in either order. In
  // "seeker 5 6 E speed 3" the word at 2 sets the heading to 90, then the word at 3 takes the one
  // at 4 as its value.
  void readSeeker(const Line& line, const std::vector<std::string>& w) {
    if (w.size() < 2) line.fail("expected seeker <column> <row> [facing] [speed <m/s>] [sight <metres>]");
    level_.seeker = line.place(w, 0);
    places_.push_back({level_.seeker, line.number(), "the seeker", true});
    for (size_t i = 2; i < w.size(); ++i) {
      if (w[i] == "speed" || w[i] == "sight") {
        if (i + 1 >= w.size()) line.fail("\"" + w[i] + "\" needs a number");
        const float value = line.number(w[i + 1], w[i].c_str());
        if (w[i] == "speed" && (value < 1.0f || value > 8.0f)) line.fail("the seeker's speed lies between 1 and 8 m/s");
        if (w[i] == "sight" && (value < 3.0f || value > 20.0f)) line.fail("the seeker's sight lies between 3 and 20 m");
        (w[i] == "speed" ? level_.seekerSpeed : level_.seekerSight) = value;
        // Steps over the number just used, which would otherwise be taken for an unknown word.
        ++i;
      } else if (i == 2) {
        level_.seekerHeading = heading(line, w[i]);
      } else {
        line.fail("unknown word \"" + w[i] + "\" for the seeker");
      }
    }
    seekerSeen_ = true;
  }

  void readProps(const Line& line, const std::string& kind, const std::string& rest) {
    for (const auto& part : placements(line, rest)) {
      const auto p = words(part);
      // "to" as the third word marks a row. With fewer than five words there is no full end point,
      // and the part is read as a single prop instead.
      if (p.size() >= 5 && p[2] == "to") {
        readRow(line, kind, p);
        continue;
      }
      // Starts from heading 0, no colour and scale 1, which the words after the place may
      // override. The line number travels with the prop for checkPlaces.
      LevelFile::Prop prop{kind, line.place(p, 0), 0.0f, "", 1.0f, line.number()};
      for (size_t i = 2; i < p.size(); ++i) readPropWord(line, prop, p[i], i == 2);
      level_.props.push_back(prop);
    }
  }

  // "fence 2 3 to 12 3 [colour]": a straight row, one prop per its own width.
  void readRow(const Line& line, const std::string& kind, const std::vector<std::string>& p) {
    // The end point starts at word 3, past the "to", and whatever follows from word 5 on must be a
    // single colour.
    const glm::vec2 from = line.place(p, 0), to = line.place(p, 3);
    std::string colour;
    for (size_t i = 5; i < p.size(); ++i) {
      if (!colour.empty()) line.fail("a row takes one colour");
      colour = line.colour(p[i]);
    }
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    if (length < 0.5f) line.fail("a row needs two different ends");
    // The lookup cannot come back empty here, since readKey only calls readProps for a kind it has
    // found.
    const float width = findProp(kind)->rowStep;
    // Rounds the number of gaps and adds one, so the spacing stretches or shrinks to put a prop on
    // both ends. Over 10 metres a step of 2 gives 6 props 2 metres apart, and a step of 3 gives 4
    // props about 3.33 metres apart.
    const int count = std::max(1, static_cast<int>(std::lround(length / width)) + 1);
    // The prop's width runs along the row: its local x axis follows the line.
    const float rowHeading = std::atan2(along.y, along.x) * 180.0f / 3.14159265f;
    for (int i = 0; i < count; ++i) {
      // A row shorter than half a step has a single prop, which stands at the start; without this
      // case the division would be zero by zero.
      const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1);
      level_.props.push_back({kind, from + t * along, rowHeading, colour, 1.0f, line.number()});
    }
  }

  void readPropWord(const Line& line, LevelFile::Prop& prop, const std::string& word, bool first) {
    // A compass name counts anywhere after the place, but a bare number only directly behind it,
    // so "90" further along is refused. Headings are tried before scale and colour.
    if (compassHeading(word) || (first && line.tryNumber(word))) {
      prop.heading = heading(line, word);
    } else if (word.size() > 1 && word[0] == 'x' && line.tryNumber(word.substr(1))) {
      prop.scale = *line.tryNumber(word.substr(1));
      if (prop.scale < 0.25f || prop.scale > 4.0f) line.fail("a prop's scale lies between x0.25 and x4");
    } else if (paletteColour(word)) {
      prop.colour = *paletteColour(word);
    } else {
      line.fail("\"" + word + "\" is no facing, colour or scale (x1.5) of a " + prop.kind);
    }
  }

  // Cuts trailing blanks, then pads rows to the widest, since cellAt indexes a row by column and
  // needs it to be full length. Rows "##" and "####  " both end up 4 wide, the first as "##" and
  // two spaces, which read as outside the floor.
  void checkPlan() {
    size_t width = 0;
    for (auto& row : level_.plan) {
      while (!row.empty() && (row.back() == ' ' || row.back() == '\t' || row.back() == '\r')) row.pop_back();
      width = std::max(width, row.size());
    }
    Line start(level_.file, planStart_);
    if (level_.plan.empty() || width == 0) start.fail("the plan is empty");
    if (width > 80 || level_.plan.size() > 80) start.fail("a plan is at most 80 by 80 metres");
    for (size_t r = 0; r < level_.plan.size(); ++r) {
      auto& row = level_.plan[r];
      row.resize(width, ' ');
      for (size_t c = 0; c < row.size(); ++c) {
        const char ch = row[c];
        if (ch == ' ' || isWall(ch) || level_.room(ch)) continue;
        // planLines_ runs parallel to the plan, so row r leads back to its line in the file.
        Line(level_.file, planLines_[r])
            .fail(std::string("plan column ") + std::to_string(c) + ": '" + ch + "' is no room (add a room line), wall (# or =) or space");
      }
    }
  }

  // After checkPlan, a cell that is neither space nor wall is a defined room. Places beyond the
  // plan read as a space and so fail too.
  bool onFloor(glm::vec2 at) const {
    const char c = level_.cellAt(at);
    return c != ' ' && !isWall(c);
  }

  void checkPlaces() {
    for (const auto& place : places_)
      if (!onFloor(place.at)) {
        const char c = level_.cellAt(place.at);
        Line(level_.file, place.line)
            .fail(place.what + " at " + describe(place.at) + (c == ' ' ? " lies outside the floor" : " stands in a wall"));
      }
    // Props are held to a looser rule than places: they may stand in a wall cell, just not outside
    // the plan or on a blank one.
    for (const auto& prop : level_.props)
      if (level_.cellAt(prop.at) == ' ')
        Line(level_.file, prop.line).fail("a " + prop.kind + " at " + describe(prop.at) + " lies outside the floor");
  }

  void checkRole(const Line& end) {
    if (level_.role == match::kSeekerRole) {
      // The moves line is optional, and a missing hide line is caught by the count of points
      // below.
      for (const char* key : {"find", "bots"})
        if (!seen_.count(key)) end.fail(std::string("a seeker level has a \"") + key + "\" line");
      if (level_.find > level_.bots) end.fail("the level asks to find more hiders than it has bots");
      // Every bot needs a point, and a bot that moves needs a free one to go to.
      if (static_cast<int>(level_.hides.size()) < level_.bots + 1)
        end.fail("a seeker level needs more hide points than bots");
      placeBots();
    } else {
      if (!seekerSeen_) end.fail("a hider level has a \"seeker\" line");
      if (level_.patrol.size() < 2) end.fail("the seeker's patrol needs two points at least");
    }
  }

  // The hider bots stand in a row across the seeker's view, two metres ahead.
  void placeBots() {
    // Heading 0 looks towards lower rows, so ahead is (0, -1) and side is (1, 0).
    const float radians = level_.spawnHeading * 3.14159265f / 180.0f;
    const glm::vec2 ahead(std::sin(radians), -std::cos(radians)), side(-ahead.y, ahead.x);
    for (int i = 0; i < level_.bots; ++i) {
      // Centres the row on the line of sight with 1.2 metres between bots: three stand at -1.2, 0
      // and 1.2, four at -1.8, -0.6, 0.6 and 1.8. The positions are only tested here, not stored.
      const float offset = (static_cast<float>(i) - static_cast<float>(level_.bots - 1) / 2.0f) * 1.2f;
      const glm::vec2 at = level_.spawn + 2.0f * ahead + offset * side;
      if (!onFloor(at))
        Line(level_.file, botsLine_).fail("no room for the bots two metres ahead of the spawn (" + describe(at) + ")");
    }
  }

  // Through the plan's floor cells, four ways: the props are left out, the navmesh
  // test of the shipped levels covers them.
  void checkRoutes() {
    const int width = level_.width(), depth = level_.depth();
    std::vector<char> reached(static_cast<size_t>(width * depth), 0);
    // Must round as cellAt does, or a place could pass the floor test in one cell and be looked up
    // in another.
    auto cellOf = [](glm::vec2 at) { return glm::ivec2(std::floor(at.x + 0.5f), std::floor(at.y + 0.5f)); };
    std::deque<glm::ivec2> open{cellOf(level_.spawn)};
    reached[static_cast<size_t>(open.front().y * width + open.front().x)] = 1;
    while (!open.empty()) {
      const glm::ivec2 cell = open.front();
      open.pop_front();
      // With no diagonal steps, two rooms that touch only at a corner do not count as joined.
      for (glm::ivec2 step : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
        const glm::ivec2 next = cell + step;
        if (next.x < 0 || next.y < 0 || next.x >= width || next.y >= depth) continue;
        auto& mark = reached[static_cast<size_t>(next.y * width + next.x)];
        if (mark || !onFloor(glm::vec2(next))) continue;
        // Marked when queued rather than when taken out, so a cell enters the queue at most once.
        mark = 1;
        open.push_back(next);
      }
    }
    for (const auto& place : places_) {
      if (!place.reachable) continue;
      const glm::ivec2 cell = cellOf(place.at);
      // The index is in range because checkPlaces has already refused any place off the floor.
      if (!reached[static_cast<size_t>(cell.y * width + cell.x)])
        Line(level_.file, place.line).fail(place.what + " at " + describe(place.at) + " cannot be walked to from the spawn");
    }
  }

  static std::string describe(glm::vec2 at) {
    // A stream prints 3.5 as "3.5", where std::to_string would give "3.500000".
    std::ostringstream out;
    out << "(" << at.x << ", " << at.y << ")";
    return out.str();
  }

  // A position to test at the end, with the line and wording for its error message. reachable asks
  // for a walkable route from the spawn on top of standing on floor.
  struct Place {
    glm::vec2 at;
    int line;
    std::string what;
    bool reachable = false;
  };

  LevelFile level_;
  std::map<std::string, int> seen_;
  std::vector<Place> places_;
  std::vector<int> planLines_;
  bool inPlan_ = false;
  int planStart_ = 0;
  // placeBots runs after reading is over, so its complaint needs the line kept here.
  int botsLine_ = 0;
  bool seekerSeen_ = false;
};

}  // namespace

char LevelFile::cellAt(glm::vec2 at) const {
  // Cells are centred on whole numbers: (3.4, 2.6) falls in column 3, row 3, and column 0 covers
  // -0.5 up to 0.5. The floor is needed before the cast, which would otherwise cut -0.1 to 0 and
  // pull a place outside the plan into its first column.
  const int column = static_cast<int>(std::floor(at.x + 0.5f)), row = static_cast<int>(std::floor(at.y + 0.5f));
  if (column < 0 || row < 0 || row >= depth() || column >= width()) return ' ';
  return plan[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Letters match by exact case, and null means no such room. The pointer leads into the rooms
// vector, so adding a room may invalidate it.
const LevelFile::Room* LevelFile::room(char letter) const {
  for (const auto& r : rooms)
    if (r.letter == letter) return &r;
  return nullptr;
}

LevelFile parseLevelFile(std::string_view text, const std::string& file) {
  Reader reader(file);
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    // Files with Windows line ends keep a carriage return after getline. Left in place, it would
    // stop "end" from closing the plan, as trim does not remove it.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    reader.readLine(raw, ++number);
  }
  return reader.finish(std::max(number, 1));
}

}  // namespace lamplight
