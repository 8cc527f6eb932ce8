#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lamplight {

// A level as its designer writes it (assets/levels/README.md shows the format): a
// plan of rooms drawn one character per metre, the props placed on it, and the
// role's content (hide points and hider bots, or the seeker's patrol and the zones).
// Places are plan cells, column then row from the top-left; halves sit between cells.
struct LevelFile {
  struct Room {
    char letter = ' ';
    std::string name;
    std::string floor;  // "#rrggbb"
    std::string wall;   // "#rrggbb"
  };
  struct Prop {
    std::string kind;  // a kit name: "sofa", "lamppost"...
    glm::vec2 at{0.0f};
    float heading = 0.0f;  // degrees, 0 = up the plan (north), 90 = east
    std::string colour;    // "#rrggbb", or "" for the kit's own colours
    float scale = 1.0f;
    int line = 0;
  };
  struct Area {
    glm::vec2 at{0.0f};
    glm::vec2 size{0.0f};  // metres across (columns) and down (rows)
  };
  struct DetectArea {
    Area area;
    glm::vec2 point{0.0f};  // where the seeker is sent when the player walks in
  };
  struct NoGoArea {
    Area area;
    Area regain;
    glm::vec2 divert{0.0f};  // where the regain area sends the seeker
  };
  struct HideSpot {
    glm::vec2 at{0.0f};
    bool crouch = false;
  };

  std::string file;  // as named in errors
  std::string title;
  std::string briefing;
  int role = -1;  // 0 hider, 1 seeker
  float time = 0.0f;
  std::vector<Room> rooms;
  std::vector<std::string> plan;  // rows, top first, padded to one width
  glm::vec2 spawn{0.0f};
  float spawnHeading = 0.0f;
  std::vector<Prop> props;

  // Seeker role: the hider bots and where they may hide.
  int find = 0;
  int moves = 0;
  int bots = 0;
  std::vector<HideSpot> hides;

  // Hider role: the seeker bot, its patrol and the areas that steer it.
  glm::vec2 seeker{0.0f};
  float seekerHeading = 0.0f;
  std::optional<float> seekerSpeed;
  std::optional<float> seekerSight;
  std::vector<glm::vec2> patrol;
  std::vector<DetectArea> detects;
  std::vector<NoGoArea> nogos;
  std::vector<glm::vec2> safes;

  int width() const { return plan.empty() ? 0 : static_cast<int>(plan.front().size()); }
  int depth() const { return static_cast<int>(plan.size()); }
  // The plan character under a place; ' ' outside the plan.
  char cellAt(glm::vec2 at) const;
  const Room* room(char letter) const;
};

// "file:line: problem", thrown by parseLevelFile.
struct LevelFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a level file; every fault is one LevelFileError naming the file and line.
// Checks what the text alone can tell: the keys and their values, the plan's letters,
// that every place lies on the floor, and that the role's content is complete and
// can be walked to from the spawn through the plan.
LevelFile parseLevelFile(std::string_view text, const std::string& file);

}  // namespace lamplight
