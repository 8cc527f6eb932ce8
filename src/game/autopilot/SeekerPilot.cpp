#include "game/autopilot/SeekerPilot.h"

#include "game/bots/FieldOfView.h"
#include "game/bots/HidePointDetector.h"
#include "game/bots/HiderAI.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include <glm/glm.hpp>

#include <algorithm>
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
// Routes are planned again this often, as a moving bot or a nudge changes them; the
// way to a hide point, which stays put, less often, or a way bent round a caught bot
// would flip from one side of him to the other as the seeker moves.
constexpr float kReplanEvery = 0.5f;
constexpr float kReplanSearchEvery = 3.0f;
// A hide point the way to which has not grown this much shorter in this long is
// given up for now: something the seeker cannot see past holds it.
constexpr float kCloserBy = 0.5f;
constexpr float kCloserWithin = 6.0f;
// Not this far in this long: the way is blocked.
constexpr float kStuckDistance = 0.4f;
constexpr float kStuckSeconds = 1.5f;
// Out of a snag: a short walk to one side of the blocked way, the other side next time.
constexpr float kSidestepSeconds = 0.6f;
// A chase stuck this often gives up; that bot is left alone this long.
constexpr int kChaseSnagsAllowed = 2;
constexpr float kLeaveAloneSeconds = 6.0f;
// A caught bot stands where he was caught: ways keep this far from him (the two
// bodies' radii and a little), and a way he shuts counts this many metres longer.
constexpr float kCaughtClearance = 0.85f;
constexpr float kPastCaughtCost = 25.0f;
// Searching a point that stays blocked after this many snags is given up.
constexpr int kSearchSnagsAllowed = 2;

}  // namespace

void SeekerPilot::gatherLevel(Engine& engine) {
  for (HidePointDetector* point : engine.findObjectsOfType<HidePointDetector>()) spots_.push_back({point->transform()});
  // A match's bots are all there from its start: looked up once, not every frame.
  for (HiderAI* bot : engine.findObjectsOfType<HiderAI>()) bots_.emplace_back(bot);
}

Transform* SeekerPilot::botInSight(Engine& engine, FieldOfView& cone, float now) const {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const glm::vec3 eye = cone.transform().position();
  const glm::vec3 look = camera->transform().forward();
  Physics& physics = engine.service<Physics>();
  Transform* best = nullptr;
  float bestDistance = kSightRange;
  for (const Ref<HiderAI>& bot : bots_) {
    if (!bot || bot->isCaptured || !bot->MyMesh) continue;
    if (now < leftAloneUntil_ && leftAlone_.get() == &bot->transform()) continue;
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
  return best;
}

const std::vector<glm::vec3>& SeekerPilot::caughtBots() {
  caught_.clear();
  for (const Ref<HiderAI>& bot : bots_)
    if (bot && bot->isCaptured) caught_.push_back(bot->transform().position());
  return caught_;
}

int SeekerPilot::nearestUnsearched(Engine& engine, const glm::vec3& from) {
  const std::vector<glm::vec3>& caught = caughtBots();
  for (int round = 0; round < 2; ++round) {
    int best = -1;
    float bestCost = std::numeric_limits<float>::max();
    for (size_t i = 0; i < spots_.size(); ++i) {
      if (spots_[i].searched || !spots_[i].point) continue;
      Route way;
      if (!way.plan(engine, from, spots_[i].point->position(), caught, kCaughtClearance) || !way.complete()) continue;
      // A way a caught bot shuts comes last.
      const float cost = way.length() + (way.blocked() ? kPastCaughtCost : 0.0f);
      if (cost < bestCost) {
        bestCost = cost;
        best = static_cast<int>(i);
      }
    }
    if (best >= 0) return best;
    // Every point searched: the bots may have moved, so look again.
    for (Spot& spot : spots_) spot.searched = false;
  }
  return -1;
}

void SeekerPilot::resetProgress(const glm::vec3& position, float now) {
  progressFrom_ = position;
  progressSince_ = now;
}

bool SeekerPilot::stuck(const glm::vec3& position, float now) {
  if (groundDistance(position, progressFrom_) > kStuckDistance) {
    resetProgress(position, now);
    return false;
  }
  return now - progressSince_ > kStuckSeconds;
}

Thumbs SeekerPilot::think(Engine& engine, Transform& self) {
  if (!gathered_) {
    gatherLevel(engine);
    gathered_ = true;
  }
  const float now = static_cast<float>(engine.clock().time());
  const glm::vec3 here = self.position();
  FieldOfView* cone = self.object().getComponentInChildren<FieldOfView>();

  if (now < sidestepUntil_) return steering::walk(sidestep_, false);

  Transform* seen = cone ? botInSight(engine, *cone, now) : nullptr;
  if (seen != chased_.get()) {
    // A bot that drops out of view for a moment is the same chase, snags and all.
    if (seen && seen != lastChased_.get()) {
      chaseSnags_ = 0;
      resetProgress(here, now);
    }
    if (seen) lastChased_ = seen;
    chased_ = seen;
    replanAt_ = now;
  }

  if (!chased_) {
    if (target_ >= 0 && spots_[target_].point &&
        groundDistance(here, spots_[target_].point->position()) < kSearchedWithin) {
      spots_[target_].searched = true;
      target_ = -1;
    }
    if (target_ < 0) {
      target_ = nearestUnsearched(engine, here);
      replanAt_ = now;
      resetProgress(here, now);
      searchSnags_ = 0;
      closest_ = std::numeric_limits<float>::max();
      closerSince_ = now;
    }
  }

  const Transform* goal = chased_ ? chased_.get() : (target_ >= 0 ? spots_[target_].point.get() : nullptr);
  if (!goal) return {};
  const std::vector<glm::vec3>& caught = caughtBots();
  if (now >= replanAt_ || caught.size() != caughtWhenPlanned_) {
    route_.plan(engine, here, goal->position(), caught, kCaughtClearance);
    caughtWhenPlanned_ = caught.size();
    replanAt_ = now + (chased_ ? kReplanEvery : kReplanSearchEvery);
    if (chased_ && !route_.complete()) {
      // Seen across water or a wall with no way round: not worth the chase.
      leftAlone_ = chased_;
      leftAloneUntil_ = now + kLeaveAloneSeconds;
      chased_ = nullptr;
      return {};
    }
  }
  glm::vec3 heading = route_.heading(here);
  if (!chased_) {
    const float left = route_.remaining(here);
    if (left < closest_ - kCloserBy) {
      closest_ = left;
      closerSince_ = now;
    } else if (now - closerSince_ > kCloserWithin) {
      spots_[target_].searched = true;
      target_ = -1;
      return {};
    }
  }
  if (!chased_ && heading == glm::vec3(0.0f)) {
    // The way ends short of the point (it lies in a prop or off the floor): as near
    // as the seeker gets, so it counts as searched.
    spots_[target_].searched = true;
    target_ = -1;
    return {};
  }
  // At the end of the way to a bot that is still free: face it, so the cone takes it in.
  if (chased_ && heading == glm::vec3(0.0f)) {
    glm::vec3 toBot = chased_->position() - here;
    toBot.y = 0.0f;
    if (glm::length(toBot) > 1e-3f) heading = glm::normalize(toBot);
  }

  if (heading != glm::vec3(0.0f) && stuck(here, now)) {
    // A door frame or a prop's corner holds the character: step aside, then try again.
    sidestep_ = glm::vec3(-heading.z, 0.0f, heading.x) * static_cast<float>(sidestepSide_) - heading * 0.5f;
    sidestepSide_ = -sidestepSide_;
    sidestepUntil_ = now + kSidestepSeconds;
    replanAt_ = sidestepUntil_;
    resetProgress(here, now);
    if (chased_) {
      if (++chaseSnags_ > kChaseSnagsAllowed) {
        leftAlone_ = chased_;
        leftAloneUntil_ = now + kLeaveAloneSeconds;
        chased_ = nullptr;
      }
    } else if (target_ >= 0 && ++searchSnags_ > kSearchSnagsAllowed) {
      spots_[target_].searched = true;
      target_ = -1;
    }
    return steering::walk(sidestep_, false);
  }
  return steering::walk(heading, true);
}

}  // namespace lamplight
