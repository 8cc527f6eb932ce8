#pragma once

#include "platform/core/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace lamplight {

class Engine;
class NavMesh;
class Object;
class Transform;

// What a person's thumbs do in one frame: the stick ("Horizontal", "Vertical"), the
// run and crouch buttons, a horizontal drag on the look pad ("Mouse X"), and maybe a
// tap on one on-screen button.
struct Thumbs {
  glm::vec2 stick{0.0f};
  bool sprint = false;
  bool crouch = false;
  float look = 0.0f;
  Ref<Object> tap;
};

namespace steering {

// Metres between two points seen from above.
float groundDistance(glm::vec3 a, glm::vec3 b);

// The navmesh of the level whose floor holds `position`, or nullptr.
const NavMesh* floorUnder(Engine& engine, const glm::vec3& position);

// The stick deflection that walks along the ground direction `direction` when
// movement is read relative to `camera` (right on x, forward on y).
glm::vec2 stickFor(const glm::vec3& direction, const Transform& camera);

// Signed degrees from the camera's ground forward to `direction`, positive to the
// right (clockwise seen from above).
float yawError(const glm::vec3& direction, const Transform& camera);

// Thumbs that walk the main camera's character along `direction` (ground plane, any
// length; zero stands still), drag the view round behind it and, when `mayRun` and
// the view already points that way, hold run.
Thumbs walk(const glm::vec3& direction, bool mayRun);

}  // namespace steering

// A path on the navmesh of the level under the walker, followed corner by corner.
class Route {
 public:
  // Plans from `from` to `to`; false when the floor there has no path to it.
  bool plan(Engine& engine, const glm::vec3& from, const glm::vec3& to);
  // The same, bent round the people in `standing` (caught bots, whom the navmesh does
  // not know) by `clearance` metres where the floor leaves room.
  bool plan(Engine& engine, const glm::vec3& from, const glm::vec3& to, std::span<const glm::vec3> standing,
            float clearance);
  void clear() { corners_.clear(); next_ = 0; }
  bool empty() const { return next_ >= corners_.size(); }
  const glm::vec3& goal() const { return goal_; }
  float length() const { return length_; }
  // Whether the path reaches the goal rather than the nearest point to it.
  bool complete() const { return complete_; }
  // Whether someone standing in the way left no room to pass him.
  bool blocked() const { return blocked_; }
  const std::vector<glm::vec3>& corners() const { return corners_; }

  // The ground direction toward the next corner from `position` (unit), passing
  // corners already reached; zero once the last one is.
  glm::vec3 heading(const glm::vec3& position);
  // Metres still to walk from `position`, by the corners not yet reached.
  float remaining(const glm::vec3& position) const;

  // Path length between two points on the level's floor, or a negative value when
  // one cannot be walked to from the other.
  static float walkDistance(Engine& engine, const glm::vec3& from, const glm::vec3& to);

 private:
  std::vector<glm::vec3> corners_;
  size_t next_ = 0;
  glm::vec3 goal_{0.0f};
  float length_ = 0.0f;
  bool complete_ = false;
  bool blocked_ = false;
};

}  // namespace lamplight
