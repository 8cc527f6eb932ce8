#include "game/autopilot/SeekerPilot.h"

#include "game/bots/FieldOfView.h"
#include "game/bots/HidePointDetector.h"
#include "game/bots/HiderAI.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include <glm/glm.hpp>

#include <limits>

namespace lamplight {
namespace {

using steering::floorUnder;
using steering::groundDistance;

// A hide point counts as searched once the seeker stands this close: its cone, which
// faces the way it walks, has then looked into the point.
constexpr float kSearchedWithin = 1.3f;
// How far a player spots a bot on a phone screen, and how wide the view is to each
// side of the camera's forward.
constexpr float kSightRange = 16.0f;
constexpr float kSightHalfAngle = 50.0f;
// Routes are planned again this often, as a moving bot or a nudge changes them.
constexpr float kReplanEvery = 0.5f;
// Not this far in this long: the way is blocked; pick another point.
constexpr float kStuckDistance = 0.4f;
constexpr float kStuckSeconds = 2.5f;

}  // namespace

void SeekerPilot::gatherSpots(Engine& engine) {
  for (HidePointDetector* point : engine.findObjectsOfType<HidePointDetector>()) spots_.push_back({point->transform()});
}

Transform* SeekerPilot::botInSight(Engine& engine, Transform& self, FieldOfView& cone) const {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const glm::vec3 eye = cone.transform().position();
  const glm::vec3 look = camera->transform().forward();
  Physics& physics = engine.service<Physics>();
  Transform* best = nullptr;
  float bestDistance = kSightRange;
  for (HiderAI* bot : engine.findObjectsOfType<HiderAI>()) {
    if (bot->isCaptured || !bot->MyMesh) continue;
    const glm::vec3 body = bot->MyMesh->transform().position();
    const glm::vec3 toBody = body - eye;
    const float distance = glm::length(toBody);
    if (distance < 1e-3f || distance > bestDistance) continue;
    const glm::vec3 dir = toBody / distance;
    glm::vec3 flatLook = look;
    flatLook.y = 0.0f;
    glm::vec3 flatDir = dir;
    flatDir.y = 0.0f;
    if (glm::length(flatLook) < 1e-4f || glm::length(flatDir) < 1e-4f) continue;
    const float cosAngle = glm::dot(glm::normalize(flatLook), glm::normalize(flatDir));
    if (cosAngle < std::cos(glm::radians(kSightHalfAngle))) continue;
    if (physics.raycast(eye, dir, distance, cone.obstacleMask)) continue;
    best = &bot->transform();
    bestDistance = distance;
  }
  (void)self;
  return best;
}

int SeekerPilot::nearestUnsearched(Engine& engine, const glm::vec3& from) {
  for (int round = 0; round < 2; ++round) {
    int best = -1;
    float bestLength = std::numeric_limits<float>::max();
    for (size_t i = 0; i < spots_.size(); ++i) {
      if (spots_[i].searched || !spots_[i].point) continue;
      const float length = Route::walkDistance(engine, from, spots_[i].point->position());
      if (length < 0.0f) continue;
      if (length < bestLength) {
        bestLength = length;
        best = static_cast<int>(i);
      }
    }
    if (best >= 0) return best;
    // Every point searched: the bots may have moved, so look again.
    for (Spot& spot : spots_) spot.searched = false;
  }
  return -1;
}

bool SeekerPilot::stuck(const glm::vec3& position, float now) {
  if (groundDistance(position, progressFrom_) > kStuckDistance) {
    progressFrom_ = position;
    progressSince_ = now;
    return false;
  }
  return now - progressSince_ > kStuckSeconds;
}

Thumbs SeekerPilot::think(Engine& engine, Transform& self) {
  if (spots_.empty()) gatherSpots(engine);
  const float now = static_cast<float>(engine.clock().time());
  const glm::vec3 here = self.position();
  FieldOfView* cone = self.object().getComponentInChildren<FieldOfView>();

  Transform* seen = cone ? botInSight(engine, self, *cone) : nullptr;
  if (seen != chased_.get()) {
    chased_ = seen;
    replanAt_ = now;
  }

  if (!chased_) {
    if (target_ >= 0 && spots_[target_].point &&
        groundDistance(here, spots_[target_].point->position()) < kSearchedWithin) {
      spots_[target_].searched = true;
      target_ = -1;
    }
    if (target_ >= 0 && stuck(here, now)) {
      spots_[target_].searched = true;
      target_ = -1;
    }
    if (target_ < 0) {
      target_ = nearestUnsearched(engine, here);
      replanAt_ = now;
      progressFrom_ = here;
      progressSince_ = now;
    }
  }

  const Transform* goal = chased_ ? chased_.get() : (target_ >= 0 ? spots_[target_].point.get() : nullptr);
  if (!goal) return {};
  if (now >= replanAt_) {
    route_.plan(engine, here, goal->position());
    replanAt_ = now + kReplanEvery;
  }
  return steering::walk(route_.heading(here), true);
}

}  // namespace lamplight
