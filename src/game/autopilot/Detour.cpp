#include "game/autopilot/Detour.h"

#include "game/autopilot/Steering.h"
#include "platform/nav/NavMesh.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace lamplight {
namespace {

// The way is checked for people this often along it (metres).
constexpr float kSample = 0.25f;
// A way round someone passes him between two corners this far before and after him.
constexpr float kAlong = 0.8f;
// ... and this much further to the side than the clearance, the nearer tried first.
constexpr std::array<float, 2> kWider = {0.2f, 0.55f};
// More people than this on one way are not worth bending round one by one.
constexpr int kMostDetours = 4;

glm::vec3 flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

using steering::groundDistance;

struct Hit {
  int who = -1;
  glm::vec3 direction{0.0f};  // of the way where it meets him, on the ground
};

// The first person the way comes within `clearance` of, among those that count.
Hit firstHit(const std::vector<glm::vec3>& corners, std::span<const glm::vec3> standing,
             const std::vector<bool>& counts, float clearance) {
  for (size_t k = 0; k + 1 < corners.size(); ++k) {
    const glm::vec3 a = corners[k];
    const glm::vec3 ab = flat(corners[k + 1] - a);
    const float length = glm::length(ab);
    if (length < 1e-4f) continue;
    const glm::vec3 direction = ab / length;
    for (float t = 0.0f;; t = std::min(t + kSample, length)) {
      const glm::vec3 p = a + direction * t;
      for (size_t i = 0; i < standing.size(); ++i)
        if (counts[i] && groundDistance(p, standing[i]) < clearance) return {static_cast<int>(i), direction};
      if (t >= length) break;
    }
  }
  return {};
}

float pathLength(const std::vector<glm::vec3>& corners) {
  float length = 0.0f;
  for (size_t k = 0; k + 1 < corners.size(); ++k) length += glm::length(corners[k + 1] - corners[k]);
  return length;
}

void append(std::vector<glm::vec3>& way, const std::vector<glm::vec3>& leg) {
  for (const glm::vec3& corner : leg)
    if (way.empty() || glm::length(way.back() - corner) > 1e-4f) way.push_back(corner);
}

}  // namespace

Detour detourAround(const NavMesh& mesh, const glm::vec3& from, const glm::vec3& to,
                    std::span<const glm::vec3> standing, float clearance) {
  Detour detour;
  NavPath path = mesh.findPath(from, to);
  if (path.status == NavPathStatus::None || path.corners.empty()) return detour;

  // Who can be in the way: not someone at the goal, nor someone beside the start
  // unless the way heads into him.
  std::vector<bool> counts(standing.size(), true);
  const glm::vec3 firstStep = path.corners.size() > 1 ? flat(path.corners[1] - path.corners[0]) : glm::vec3(0.0f);
  for (size_t i = 0; i < standing.size(); ++i) {
    if (groundDistance(standing[i], to) < clearance) counts[i] = false;
    if (groundDistance(standing[i], from) < clearance && glm::dot(firstStep, flat(standing[i] - from)) <= 0.0f)
      counts[i] = false;
  }
  auto clearOfAll = [&](const glm::vec3& p) {
    for (size_t i = 0; i < standing.size(); ++i)
      if (counts[i] && groundDistance(p, standing[i]) < clearance) return false;
    return true;
  };

  glm::vec3 start = from;
  for (int round = 0;; ++round) {
    const Hit hit = firstHit(path.corners, standing, counts, clearance);
    if (hit.who < 0 || round == kMostDetours) {
      append(detour.corners, path.corners);
      detour.complete = path.status == NavPathStatus::Complete;
      detour.blocked = hit.who >= 0;
      break;
    }
    const glm::vec3 person = standing[static_cast<size_t>(hit.who)];
    const glm::vec3 side{-hit.direction.z, 0.0f, hit.direction.x};
    const glm::vec3 searchBox{0.5f, 2.0f, 0.5f};
    float best = std::numeric_limits<float>::max();
    NavPath bestIn, bestPast, bestOn;
    for (const float hand : {1.0f, -1.0f}) {
      for (const float wider : kWider) {
        const glm::vec3 aside = person + side * hand * (clearance + wider);
        // Already level with him (the walk starts beside him): no corner behind.
        const bool behind = glm::dot(flat(start - person), hit.direction) > -kAlong;
        const std::optional<glm::vec3> before =
            mesh.nearestPoint(behind ? aside : aside - hit.direction * kAlong, searchBox);
        const std::optional<glm::vec3> after = mesh.nearestPoint(aside + hit.direction * kAlong, searchBox);
        if (!before || !after || !clearOfAll(*before) || !clearOfAll(*after)) continue;
        NavPath in = mesh.findPath(start, *before);
        NavPath past = mesh.findPath(*before, *after);
        if (in.status != NavPathStatus::Complete || past.status != NavPathStatus::Complete) continue;
        // The snapped corners may pull the pass back into him, or round a wall.
        if (firstHit(past.corners, standing, counts, clearance).who >= 0) continue;
        NavPath on = mesh.findPath(*after, to);
        if (on.status == NavPathStatus::None || on.corners.empty()) continue;
        const float length = in.length() + past.length() + on.length();
        if (length < best) {
          best = length;
          bestIn = std::move(in);
          bestPast = std::move(past);
          bestOn = std::move(on);
        }
      }
    }
    if (bestOn.corners.empty()) {
      // No room on either side: the way as the mesh has it, marked as shut.
      append(detour.corners, path.corners);
      detour.complete = path.status == NavPathStatus::Complete;
      detour.blocked = true;
      break;
    }
    append(detour.corners, bestIn.corners);
    append(detour.corners, bestPast.corners);
    start = bestPast.corners.back();
    path = std::move(bestOn);
  }
  detour.length = pathLength(detour.corners);
  return detour;
}

}  // namespace lamplight
