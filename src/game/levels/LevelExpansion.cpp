/*
 * Turns a parsed level file into the single JSON object entry that the scene manager instantiates.
 * build assembles it from named groups: floors, walls and an outer fence derived from the plan's
 * characters, then props and the objects the level's role needs. Positions in the level file are
 * cell coordinates, with whole numbers at cell centres, and go through planToWorld to become
 * metres. Objects refer to each other by path strings such as Zones/Regain1, so a group or object
 * renamed in one place must be renamed in those paths too.
 */
#include "game/levels/LevelExpansion.h"

#include "game/levels/LevelPalette.h"
#include "game/levels/PropKit.h"
#include "game/match/Role.h"
#include "platform/scene_io/Assets.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>

namespace lamplight {
namespace {

using Json = nlohmann::json;

// A wall kind of the plan: its character, height and thickness in metres. Walls stand
// on the line through their cells' centres, so a one-cell gap is a 1.6 m doorway.
struct WallKind {
  char symbol;
  float height;
  float thickness;
};
// wallKind picks from this table by position, so the order of the two entries matters.
constexpr WallKind kWalls[] = {{'#', 3.0f, 0.4f}, {'=', 1.0f, 0.5f}};
constexpr float kFloorThickness = 0.2f;
constexpr const char* kNoRoomWall = "#c9c4bb";

bool isWall(char c) { return c == '#' || c == '='; }
// Any character other than a space or a wall counts as a room's letter.
bool isRoom(char c) { return c != ' ' && !isWall(c); }

// Metres kept to the millimetre, so the entry reads the same on every machine.
float mm(float v) { return std::round(v * 1000.0f) / 1000.0f; }
Json vec(glm::vec3 v) { return Json::array({mm(v.x), mm(v.y), mm(v.z)}); }
Json turn(float heading) { return Json::array({0, mm(heading), 0}); }

// Size is given only as the object's scale, which stretches the mesh and the collider together;
// position is the box's centre, not its foot.
Json solid(const std::string& name, glm::vec3 centre, glm::vec3 size, const std::string& colour, bool shadows) {
  return {{"name", name},
          {"position", vec(centre)},
          {"scale", vec(size)},
          {"components",
           Json::array({{{"type", "BoxCollider"}},
                        {{"type", "MeshRenderer"}, {"mesh", "Box"}, {"color", colour}, {"castShadows", shadows}}})}};
}

class Expansion {
 public:
  // Keeps references only, so the level and the assets must outlive this object; expandLevel uses
  // it within one expression.
  Expansion(const LevelFile& level, const Assets& assets) : level_(level), assets_(assets) {}

  // Groups common to both roles come first. A seeker level then gets hide points and hider bots, a
  // hider level a patrolling seeker and its zones.
  Json build() {
    Json children = Json::array();
    children.push_back(group("Floors", floors()));
    children.push_back(group("Walls", walls()));
    children.push_back(group("Bounds", bounds()));
    children.push_back(group("Props", props()));
    children.push_back({{"name", "Spawn"},
                        {"position", vec(planToWorld(level_, level_.spawn))},
                        {"rotation", turn(level_.spawnHeading)}});
    Json mechanism = {{"type", "LevelMechanism"},
                      {"TimeInSeconds", level_.time},
                      {"NoOfTimeHiderChangePos", level_.moves},
                      {"NoOfHidertoWin", level_.find}};
    if (level_.role == match::kSeekerRole) {
      children.push_back(hidePoints());
    } else {
      children.push_back(patrol());
      children.push_back(zones());
      // Added for the hider role alone, because only that branch builds the Zones group the path
      // leads to.
      mechanism["PlayerDetectArea"] = "Zones/PlayerDetectArea";
    }
    // Moved in, not copied: the children are the whole level.
    Json level = {{"name", "Level"}, {"components", Json::array({std::move(mechanism), {{"type", "NavMeshSurface"}}})}};
    level["children"] = std::move(children);
    return level;
  }

 private:
  static Json group(const std::string& name, Json children) { return {{"name", name}, {"children", std::move(children)}}; }

  glm::vec3 at(glm::vec2 place, float height = 0.0f) const { return planToWorld(level_, place, height); }
  // Anything outside the plan reads as a space, so callers can look at neighbours past the edge
  // without checking.
  char cell(int column, int row) const {
    if (column < 0 || row < 0 || column >= level_.width() || row >= level_.depth()) return ' ';
    return level_.plan[static_cast<size_t>(row)][static_cast<size_t>(column)];
  }

  // The floor under each cell: a room's own letter; under a wall, the first room beside
  // it (north, west, south, east); nothing outside the plan's rooms.
  char floorLetter(int column, int row) const {
    const char own = cell(column, row);
    if (isRoom(own)) return own;
    if (own == ' ') return ' ';
    for (glm::ivec2 step : {glm::ivec2(0, -1), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(1, 0)})
      if (const char beside = cell(column + step.x, row + step.y); isRoom(beside)) return beside;
    // A wall cell with no room on its four sides, such as an outer corner, takes the first room's
    // floor; the level therefore needs at least one room.
    return level_.rooms.front().letter;
  }

  // Each room's cells as few rectangles as a greedy sweep finds: across, then down.
  Json floors() const {
    const int width = level_.width(), depth = level_.depth();
    // A working copy of the floor letters, in which a zero character marks a cell already covered
    // by a slab.
    std::vector<char> letters(static_cast<size_t>(width * depth));
    for (int r = 0; r < depth; ++r)
      for (int c = 0; c < width; ++c) letters[static_cast<size_t>(r * width + c)] = floorLetter(c, r);
    auto letter = [&](int c, int r) -> char& { return letters[static_cast<size_t>(r * width + c)]; };
    Json out = Json::array();
    for (int r = 0; r < depth; ++r)
      for (int c = 0; c < width; ++c) {
        const char l = letter(c, r);
        if (l == ' ' || l == '\0') continue;
        // A room of 4 by 3 cells gives across 4 and down 3, so one slab stands in for twelve.
        int across = 1;
        while (c + across < width && letter(c + across, r) == l) ++across;
        int down = 1;
        // Covered cells hold the zero character and fail this test, so slabs do not overlap.
        auto rowMatches = [&](int row) {
          for (int i = 0; i < across; ++i)
            if (letter(c + i, row) != l) return false;
          return true;
        };
        while (r + down < depth && rowMatches(r + down)) ++down;
        for (int j = 0; j < down; ++j)
          for (int i = 0; i < across; ++i) letter(c + i, r + j) = '\0';
        // Midway between the first and last cell centres: c = 2 with across 4 covers columns 2 to
        // 5 and gives 3.5.
        const glm::vec2 centre(static_cast<float>(c) + (across - 1) / 2.0f, static_cast<float>(r) + (down - 1) / 2.0f);
        // Half a thickness below zero puts the slab's top at height 0, the level on which walls
        // and props stand.
        out.push_back(solid("Floor" + std::to_string(out.size() + 1), at(centre, -kFloorThickness / 2),
                            {static_cast<float>(across), kFloorThickness, static_cast<float>(down)},
                            level_.room(l)->floor, false));
      }
    return out;
  }

  const WallKind& wallKind(char c) const { return c == '#' ? kWalls[0] : kWalls[1]; }

  // The colour of the first room found along one side of a run, then the other.
  std::string wallColour(glm::ivec2 from, glm::ivec2 step, int length, glm::ivec2 side) const {
    // One side is searched along the whole run before the other, so a room south of a row run, or
    // east of a column run, wins, and the run gets a single colour.
    for (int sign : {1, -1})
      for (int i = 0; i < length; ++i) {
        const glm::ivec2 beside = from + i * step + sign * side;
        if (const char c = cell(beside.x, beside.y); isRoom(c)) return level_.room(c)->wall;
      }
    return kNoRoomWall;
  }

  // Runs of two or more cells of one wall kind, along rows and then along columns; a
  // run meeting another kind of wall reaches into it, and a lone cell is a post.
  Json walls() const {
    Json out = Json::array();
    const int width = level_.width(), depth = level_.depth();
    auto add = [&](glm::ivec2 first, glm::ivec2 step, int length, char kind, bool alongRows) {
      const WallKind& w = wallKind(kind);
      // Offsets in cells from the centre of the run's first cell.
      float from = 0.0f, to = static_cast<float>(length - 1);
      const glm::ivec2 before = first - step, after = first + length * step;
      // A run stops where its own kind stops, so a wall cell found here is of the other kind.
      // Reaching one cell further, to that cell's centre, closes the joint between the two.
      if (isWall(cell(before.x, before.y))) from -= 1.0f;
      if (isWall(cell(after.x, after.y))) to += 1.0f;
      // Half a thickness past each end centre fills the corner where a row run and a column run
      // share a cell. Five # cells on their own span 4 + 0.4 = 4.4 m; with a = cell before them,
      // from is -1, the span 5.4 m and the centre 1.5 cells from the first.
      const float span = to - from + w.thickness;
      const glm::vec2 start(first);
      const glm::vec2 centre = start + glm::vec2(step) * ((from + to) / 2.0f);
      // Column runs stand a hair lower, so their tops never share a plane with a row's.
      const float height = alongRows ? w.height : w.height - 0.01f;
      const glm::vec3 size = alongRows ? glm::vec3(span, height, w.thickness) : glm::vec3(w.thickness, height, span);
      const glm::ivec2 side = alongRows ? glm::ivec2(0, 1) : glm::ivec2(1, 0);
      out.push_back(solid("Wall" + std::to_string(out.size() + 1), at(centre, height / 2), size,
                          wallColour(first, step, length, side), true));
    };
    for (const WallKind& kind : kWalls) {
      for (int r = 0; r < depth; ++r)
        for (int c = 0; c < width;) {
          int length = 0;
          while (c + length < width && cell(c + length, r) == kind.symbol) ++length;
          // A single cell is left to the column pass or, if no neighbour is of its kind, to the
          // post pass.
          if (length >= 2) add({c, r}, {1, 0}, length, kind.symbol, true);
          // Moves on by at least one cell, because length is 0 on a cell of another kind.
          c += std::max(length, 1);
        }
      for (int c = 0; c < width; ++c)
        for (int r = 0; r < depth;) {
          int length = 0;
          while (r + length < depth && cell(c, r + length) == kind.symbol) ++length;
          if (length >= 2) add({c, r}, {0, 1}, length, kind.symbol, false);
          r += std::max(length, 1);
        }
      for (int r = 0; r < depth; ++r)
        for (int c = 0; c < width; ++c) {
          if (cell(c, r) != kind.symbol) continue;
          // Only the same kind counts as a neighbour, so a single # beside a run of = still
          // becomes a post.
          const bool lone = cell(c - 1, r) != kind.symbol && cell(c + 1, r) != kind.symbol &&
                            cell(c, r - 1) != kind.symbol && cell(c, r + 1) != kind.symbol;
          if (!lone) continue;
          // A post is wider than its wall kind is thick: 0.6 m square for # and 0.7 m for =.
          const glm::vec3 size(kind.thickness + 0.2f, kind.height, kind.thickness + 0.2f);
          out.push_back(solid("Wall" + std::to_string(out.size() + 1), at(glm::vec2(c, r), kind.height / 2), size,
                              wallColour({c, r}, {1, 0}, 1, {0, 1}), true));
        }
    }
    return out;
  }

  // An unseen fence just outside the plan, so nothing walks off an open level.
  Json bounds() const {
    const float w = static_cast<float>(level_.width()), d = static_cast<float>(level_.depth());
    const float height = 4.0f, t = 1.0f;
    // For a 20 by 16 plan the first two sides stand at z = 8.5 and -8.5 and are 22 m long, which
    // covers the corners; the others stand at x = 10.5 and -10.5 and are 16 m long. The inner
    // faces lie on the plan's edge.
    const glm::vec3 sides[][2] = {{{0, height / 2, d / 2 + t / 2}, {w + 2 * t, height, t}},
                                  {{0, height / 2, -d / 2 - t / 2}, {w + 2 * t, height, t}},
                                  {{w / 2 + t / 2, height / 2, 0}, {t, height, d}},
                                  {{-w / 2 - t / 2, height / 2, 0}, {t, height, d}}};
    Json out = Json::array();
    for (const auto& side : sides)
      out.push_back({{"name", "Bound" + std::to_string(out.size() + 1)},
                     {"position", vec(side[0])},
                     {"scale", vec(side[1])},
                     {"components", Json::array({{{"type", "BoxCollider"}}})}});
    return out;
  }

  // A placed prop's colour: its Base parts darker, its Top parts lighter.
  Json colourOverrides(const std::string& templateName, const std::string& colour) const {
    Json overrides = Json::object();
    const Json& prefab = assets_.templateJson(templateName);
    // Read in place: value() would copy the template's whole tree for every prop.
    const auto children = prefab.find("children");
    // A template without a child list gives an empty override object, which leaves its colours as
    // they are.
    if (children == prefab.end() || !children->is_array()) return overrides;
    for (const auto& child : *children) {
      const std::string name = child.value("name", "");
      // rfind at position 0 tests for a prefix. The key joins the child's name and the component
      // type, so a child called BaseLeg gives BaseLeg/MeshRenderer.
      if (name.rfind("Base", 0) == 0) overrides[name + "/MeshRenderer"] = {{"color", darker(colour, 0.3f)}};
      else if (name.rfind("Top", 0) == 0) overrides[name + "/MeshRenderer"] = {{"color", lighter(colour, 0.25f)}};
    }
    return overrides;
  }

  Json props() const {
    // Started as an array because a default Json is null, and would stay null for a level with no
    // props.
    Json out = Json::array();
    std::map<std::string, int> counts;
    for (const auto& prop : level_.props) {
      const PropKind& kind = *findProp(prop.kind);
      // The name is the template's name without its first four characters, followed by a count
      // kept per kind, so two props of one kind differ in their number.
      Json entry = {{"template", kind.templateName},
                    {"name", kind.templateName.substr(4) + std::to_string(++counts[prop.kind])},
                    {"position", vec(at(prop.at))},
                    {"rotation", turn(prop.heading)}};
      if (prop.scale != 1.0f) entry["scale"] = vec(glm::vec3(prop.scale));
      if (!prop.colour.empty()) entry["overrides"] = colourOverrides(kind.templateName, prop.colour);
      out.push_back(std::move(entry));
    }
    return out;
  }

  Json hidePoints() const {
    Json points = Json::array(), bots = Json::array(), vacant = Json::array(), hiders = Json::array();
    for (const auto& hide : level_.hides) {
      const std::string name = "Hide" + std::to_string(points.size() + 1);
      points.push_back({{"template", "HidePoint"},
                        {"name", name},
                        {"position", vec(at(hide.at))},
                        {"overrides", {{"HidePointDetector", {{"SitPlace", hide.crouch}}}}}});
      // The path repeats the names HidePoints and Points given to the groups in the return below.
      vacant.push_back("HidePoints/Points/" + name);
    }
    const float radians = glm::radians(level_.spawnHeading);
    // Headings turn from +z towards +x, while plan rows count towards -z, hence the minus on the
    // cosine. Heading 0 gives ahead (0, -1), one row up the plan, and side (1, 0), one column to
    // the right.
    const glm::vec2 ahead(std::sin(radians), -std::cos(radians)), side(-ahead.y, ahead.x);
    for (int i = 0; i < level_.bots; ++i) {
      const std::string name = "HiderBot" + std::to_string(i + 1);
      // Spreads the bots 1.2 m apart in a row centred 2 m ahead of the spawn: three bots get
      // offsets -1.2, 0 and 1.2, four get -1.8, -0.6, 0.6 and 1.8.
      const float offset = (static_cast<float>(i) - static_cast<float>(level_.bots - 1) / 2.0f) * 1.2f;
      bots.push_back({{"template", "HiderBot"},
                      {"name", name},
                      {"position", vec(at(level_.spawn + 2.0f * ahead + offset * side))},
                      {"rotation", turn(level_.spawnHeading)}});
      hiders.push_back("HidePoints/Bots/" + name);
    }
    return {{"name", "HidePoints"},
            {"components",
             Json::array({{{"type", "HiderBotManager"}, {"HidingVacantPoints", std::move(vacant)}, {"Hiders", std::move(hiders)}}})},
            {"children", Json::array({group("Points", std::move(points)), group("Bots", std::move(bots))})}};
  }

  Json patrol() const {
    Json points = Json::array(), wandering = Json::array();
    for (const auto& point : level_.patrol) {
      const std::string name = "Wander" + std::to_string(points.size() + 1);
      points.push_back({{"template", "PatrolPoint"}, {"name", name}, {"position", vec(at(point))}});
      wandering.push_back("Patrol/Points/" + name);
    }
    Json overrides = {{"SeekerBotAI", {{"AvailableWanderingPoints", wandering}}}};
    // Speed and sight are overridden only when the level file sets them; otherwise the template's
    // values stand.
    if (level_.seekerSpeed) overrides["NavMeshAgent"] = {{"speed", *level_.seekerSpeed}};
    if (level_.seekerSight) overrides["SeekerLight/FieldOfView"] = {{"viewRadius", *level_.seekerSight}};
    Json seeker = {{"template", "SeekerBot"},
                   {"name", "SeekerBot"},
                   {"position", vec(at(level_.seeker))},
                   {"rotation", turn(level_.seekerHeading)},
                   {"overrides", std::move(overrides)}};
    return {{"name", "Patrol"}, {"children", Json::array({std::move(seeker), group("Points", std::move(points))})}};
  }

  static Json trigger(glm::vec2 size) {
    // Centre 1 and height 2 make the box reach from the floor to 2 m. The size is in metres only
    // as long as the object carrying it is unscaled.
    return {{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 1, 0}}, {"size", {mm(size.x), 2, mm(size.y)}}};
  }

  Json zones() const {
    Json detects = Json::array(), out = Json::array();
    for (const auto& detect : level_.detects) {
      // The child point is stored relative to the detector, so this centre is subtracted from it:
      // a detector at x = 3 with its point at x = 5 stores 2.
      const glm::vec3 centre = at(detect.area.at);
      detects.push_back({{"name", "Detect" + std::to_string(detects.size() + 1)},
                         {"position", vec(centre)},
                         {"components", Json::array({trigger(detect.area.size), {{"type", "PlayerAreaDetector"}}})},
                         {"children", Json::array({{{"template", "PatrolPoint"},
                                                    {"name", "Point"},
                                                    {"position", vec(at(detect.point) - centre)}}})}});
    }
    // Starts switched off; the level mechanism holds the path to it.
    out.push_back({{"name", "PlayerDetectArea"}, {"active", false}, {"children", std::move(detects)}});
    int n = 0;
    for (const auto& nogo : level_.nogos) {
      // One index ties a no-go area to its Regain and Divert objects, which are reached by paths
      // built from it.
      const std::string index = std::to_string(++n);
      // The regain object is 0.05 high in scale, so its trigger's local height of 40 comes to 2 m
      // and its centre of 20 to 1 m. The beacon's width is divided by the regain size so that it
      // ends at 0.35 whatever the area's shape; neither side of that size may be zero.
      const glm::vec2 size = nogo.area.size, regain = nogo.regain.size;
      out.push_back(
          {{"name", "NoGo" + index},
           {"position", vec(at(nogo.area.at))},
           {"components", Json::array({trigger(size), {{"type", "NoGoAreaDetector"}, {"RegainArea", "Zones/Regain" + index}}})},
           {"children", Json::array({{{"name", "Marker"},
                                      {"position", {0, 0.02, 0}},
                                      {"scale", vec({size.x, 0.04f, size.y})},
                                      {"components", Json::array({{{"type", "MeshRenderer"},
                                                                   {"mesh", "Box"},
                                                                   {"color", "#ff4d4d70"},
                                                                   {"transparent", true},
                                                                   {"castShadows", false}}})}}})}});
      // The regain area's own renderer is its marker, so it is drawn at its own scale
      // and its trigger and beacon are sized back through it.
      out.push_back(
          {{"name", "Regain" + index},
           {"active", false},
           {"position", vec(at(nogo.regain.at, 0.025f))},
           {"scale", vec({regain.x, 0.05f, regain.y})},
           {"components",
            Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 20, 0}}, {"size", {1, 40, 1}}},
                         {{"type", "MeshRenderer"},
                          {"mesh", "Box"},
                          {"color", "#4cc9f080"},
                          {"transparent", true},
                          {"castShadows", false}},
                         {{"type", "RegainArea"}, {"divertPoint", "Zones/Divert" + index}}})},
           {"children", Json::array({{{"name", "Beacon"},
                                      {"position", {0, 20, 0}},
                                      {"scale", vec({0.35f / regain.x, 20.0f, 0.35f / regain.y})},
                                      {"components", Json::array({{{"type", "MeshRenderer"},
                                                                   {"mesh", "Cylinder"},
                                                                   {"color", "#4cc9f090"},
                                                                   {"transparent", true},
                                                                   {"castShadows", false}}})}}})}});
      // The name has to match the divertPoint path in the regain area.
      out.push_back({{"template", "PatrolPoint"}, {"name", "Divert" + index}, {"position", vec(at(nogo.divert))}});
    }
    // Safe zones are numbered from 1 again, apart from the no-go areas.
    n = 0;
    for (const auto& safe : level_.safes)
      out.push_back({{"template", "SafeZone"}, {"name", "SafeZone" + std::to_string(++n)}, {"position", vec(at(safe))}});
    return {{"name", "Zones"}, {"children", std::move(out)}};
  }

  const LevelFile& level_;
  const Assets& assets_;
};

}  // namespace

// Puts the plan's middle at the origin, with columns running towards +x and rows towards -z. In a
// 20 by 16 plan, cell (0, 0) lands at x = -9.5, z = 7.5 and cell (19, 15) at x = 9.5, z = -7.5.
// The half added to each coordinate is what makes whole numbers mean cell centres.
glm::vec3 planToWorld(const LevelFile& level, glm::vec2 at, float height) {
  return {at.x + 0.5f - static_cast<float>(level.width()) / 2.0f, height,
          static_cast<float>(level.depth()) / 2.0f - at.y - 0.5f};
}

nlohmann::json expandLevel(const LevelFile& level, const Assets& assets) { return Expansion(level, assets).build(); }

}  // namespace lamplight
