#include "game/autopilot/HiderPilot.h"

#include "game/bots/FieldOfView.h"
#include "game/bots/LifeSaver.h"
#include "game/bots/NoGoAreaDetector.h"
#include "game/bots/PlayerAreaDetector.h"
#include "game/bots/SeekerBotAI.h"
#include "game/match/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <limits>

namespace lamplight {
namespace {

using steering::floorUnder;
using steering::groundDistance;

// Cover candidates lie on a grid of this spacing over the level's floor.
constexpr float kGridStep = 1.0f;
// The seeker's way between two patrol points is sampled this often.
constexpr float kPatrolStep = 1.5f;
// Height of the hider's detection point while crouching, and standing.
constexpr float kCrouchedHeight = 0.8f;
constexpr float kStandingHeight = 1.4f;
// The seeker's chase sensor reaches about this far (plus a step of margin): cover
// nearer its patrol than that is found by walking past, sight or not.
constexpr float kChaseReach = 4.0f;
// A cover counts as reached this close.
constexpr float kArrived = 0.5f;
// A new cover must be at least this far from the seeker, and its way must not pass
// nearer than kPassClear.
constexpr float kFleeClear = 8.0f;
constexpr float kPassClear = 3.5f;
constexpr float kCheckEvery = 0.25f;
// The run for a safe zone starts only while the seeker is this far from the way.
constexpr float kSafeRunClear = 9.0f;
// A run for cover must keep ahead of the seeker: wherever the way goes, the seeker,
// walking at its best pace straight for that spot, must not be there first.
constexpr float kSeekerPace = 3.6f;
constexpr float kRunPace = 5.0f;
// A power-up is worth buying once the seeker is this close; taps come this far apart,
// as the panel slides open between them.
constexpr float kPowerUpWithin = 6.0f;
constexpr float kTapEvery = 0.5f;

// Visits points along a path, one every `step` metres and its last corner, until
// `visit` returns true; true when it did. No list of them is kept, since cover is
// weighed often and by many trial ways.
template <class Visit>
bool anyPointAlong(const std::vector<glm::vec3>& corners, float step, Visit visit) {
  for (size_t i = 0; i + 1 < corners.size(); ++i) {
    const glm::vec3 a = corners[i];
    const glm::vec3 b = corners[i + 1];
    const float length = glm::length(b - a);
    for (float t = 0.0f; t < length; t += step)
      if (visit(a + (b - a) * (t / length))) return true;
  }
  return !corners.empty() && visit(corners.back());
}

struct SeekerEyes {
  float height = 1.1f;
  float radius = 7.5f;
  float halfAngle = 35.0f;
  LayerMask walls = LayerMask::of(0);
};

SeekerEyes eyesOf(SeekerBotAI& seeker) {
  SeekerEyes eyes;
  FieldOfView* cone = seeker.SeekerLight ? seeker.SeekerLight->getComponent<FieldOfView>() : nullptr;
  if (!cone) return eyes;
  eyes.height = cone->transform().position().y - seeker.transform().position().y;
  eyes.radius = cone->viewRadius;
  eyes.halfAngle = cone->viewAngle * 0.5f;
  eyes.walls = cone->obstacleMask;
  return eyes;
}

// The trigger areas that call the seeker over: cover inside one is no cover.
std::vector<Bounds> callingAreas(Engine& engine) {
  std::vector<Bounds> areas;
  auto add = [&areas](Component& area) {
    if (auto* collider = area.getComponent<Collider>()) areas.push_back(collider->bounds());
  };
  for (auto* area : engine.findObjectsOfType<PlayerAreaDetector>()) add(*area);
  for (auto* area : engine.findObjectsOfType<NoGoAreaDetector>()) add(*area);
  return areas;
}

bool insideAny(const std::vector<Bounds>& areas, glm::vec3 p) {
  for (const Bounds& b : areas) {
    p.y = b.center().y;
    if (b.contains(p)) return true;
  }
  return false;
}

bool passesNear(const std::vector<glm::vec3>& corners, const glm::vec3& threat, float clear) {
  return anyPointAlong(corners, 0.75f, [&](const glm::vec3& p) { return groundDistance(p, threat) < clear; });
}

// True when the seeker, setting out from `threat` at kSeekerPace for any spot of the
// way, could come within `clear` of it before we pass it. The straight line is tried
// first; only where it is short enough does the seeker's walk round the walls count.
bool seekerCouldCut(Engine& engine, const std::vector<glm::vec3>& corners, const glm::vec3& threat, float clear) {
  float along = 0.0f;
  bool first = true;
  glm::vec3 last{0.0f};
  return anyPointAlong(corners, 1.0f, [&](const glm::vec3& p) {
    if (!first) along += groundDistance(last, p);
    first = false;
    last = p;
    const float reach = clear + kSeekerPace * along / kRunPace;
    if (groundDistance(p, threat) >= reach) return false;
    const float walk = Route::walkDistance(engine, threat, p);
    return walk >= 0.0f && walk < reach;
  });
}

}  // namespace

void HiderPilot::survey(Engine& engine, const glm::vec3& from, SeekerBotAI& seeker) {
  surveyed_ = true;
  const NavMesh* mesh = floorUnder(engine, from);
  if (!mesh) return;

  patrol_.clear();
  patrol_.push_back(seeker.transform().position());
  std::vector<glm::vec3> points;
  for (const Ref<Transform>& point : seeker.AvailableWanderingPoints)
    if (point) points.push_back(point->position());
  for (size_t i = 0; i < points.size(); ++i) {
    patrol_.push_back(points[i]);
    for (size_t j = i + 1; j < points.size(); ++j) {
      const NavPath path = mesh->findPath(points[i], points[j]);
      if (path.status == NavPathStatus::None) continue;
      anyPointAlong(path.corners, kPatrolStep, [this](const glm::vec3& p) {
        patrol_.push_back(p);
        return false;
      });
    }
  }

  const SeekerEyes eyes = eyesOf(seeker);
  const std::vector<Bounds> areas = callingAreas(engine);
  Physics& physics = engine.service<Physics>();
  const NavBounds bounds = mesh->bounds();
  covers_.clear();
  for (float x = bounds.min.x + kGridStep * 0.5f; x < bounds.max.x; x += kGridStep) {
    for (float z = bounds.min.z + kGridStep * 0.5f; z < bounds.max.z; z += kGridStep) {
      const auto onFloor = mesh->nearestPoint({x, from.y, z}, {kGridStep * 0.4f, 3.0f, kGridStep * 0.4f});
      if (!onFloor || groundDistance(*onFloor, {x, 0.0f, z}) > kGridStep * 0.4f) continue;
      if (insideAny(areas, *onFloor)) continue;
      // Floor the hider cannot walk to (a pond, the sea beyond a ship's rail) hides
      // from every patrol, so it would rank first and never be reached.
      if (mesh->findPath(from, *onFloor).status != NavPathStatus::Complete) continue;
      float exposure = 0.0f;
      const glm::vec3 hidden = *onFloor + glm::vec3(0.0f, kCrouchedHeight, 0.0f);
      for (const glm::vec3& p : patrol_) {
        const float distance = groundDistance(p, *onFloor);
        if (distance < kChaseReach) exposure += 6.0f;
        if (distance > eyes.radius + 0.5f) continue;
        const glm::vec3 eye = p + glm::vec3(0.0f, eyes.height, 0.0f);
        const glm::vec3 toHidden = hidden - eye;
        const float length = glm::length(toHidden);
        if (length < 1e-3f || !physics.raycast(eye, toHidden / length, length, eyes.walls))
          exposure += 1.0f + (eyes.radius - distance) / eyes.radius;
      }
      covers_.push_back({*onFloor, exposure});
    }
  }
}

bool HiderPilot::chooseSafeZone(Engine& engine, const glm::vec3& from) {
  float best = std::numeric_limits<float>::max();
  for (LifeSaver* zone : engine.findObjectsOfType<LifeSaver>()) {
    auto* collider = zone->getComponent<Collider>();
    glm::vec3 point = collider ? collider->bounds().center() : zone->transform().position();
    if (const NavMesh* mesh = floorUnder(engine, from))
      if (auto onFloor = mesh->nearestPoint(point, {1.5f, 3.0f, 1.5f})) point = *onFloor;
    const float length = Route::walkDistance(engine, from, point);
    if (length < 0.0f || length >= best) continue;
    best = length;
    goal_ = point;
  }
  return best < std::numeric_limits<float>::max();
}

bool HiderPilot::safeZoneClear(Engine& engine, const glm::vec3& from, const glm::vec3& threat) {
  const glm::vec3 keep = goal_;
  if (!chooseSafeZone(engine, from)) return false;
  Route trial;
  // Run only when the seeker is well away from the way and cannot cut it off either:
  // a zone behind a calling area is reached with the seeker set on us.
  if (groundDistance(threat, from) > kSafeRunClear && trial.plan(engine, from, goal_) &&
      !passesNear(trial.corners(), threat, kSafeRunClear) &&
      !seekerCouldCut(engine, trial.corners(), threat, kSafeRunClear))
    return true;
  goal_ = keep;
  return false;
}

bool HiderPilot::chooseCover(Engine& engine, const glm::vec3& from, const glm::vec3* threat, bool outrun) {
  float bestScore = std::numeric_limits<float>::max();
  const Cover* best = nullptr;
  // Cheap ranking first, then paths only for the promising ones.
  std::vector<const Cover*> ranked;
  for (const Cover& cover : covers_) {
    if (threat && groundDistance(cover.point, *threat) < kFleeClear) continue;
    ranked.push_back(&cover);
  }
  std::sort(ranked.begin(), ranked.end(), [&from](const Cover* a, const Cover* b) {
    return a->exposure * 4.0f + groundDistance(a->point, from) * 0.05f <
           b->exposure * 4.0f + groundDistance(b->point, from) * 0.05f;
  });
  if (ranked.size() > 40) ranked.resize(40);
  Route trial;
  for (const Cover* cover : ranked) {
    if (!trial.plan(engine, from, cover->point)) continue;
    if (groundDistance(trial.corners().back(), cover->point) > kArrived) continue;
    if (threat && passesNear(trial.corners(), *threat, kPassClear)) continue;
    if (threat && outrun && seekerCouldCut(engine, trial.corners(), *threat, kPassClear)) continue;
    const float score = cover->exposure * 4.0f + trial.length() * 0.05f;
    if (score < bestScore) {
      bestScore = score;
      best = cover;
    }
  }
  if (!best) return false;
  goal_ = best->point;
  return true;
}

bool HiderPilot::seekerComing(Engine& engine, const glm::vec3& here, SeekerBotAI& seeker) const {
  const glm::vec3 at = seeker.transform().position();
  const float distance = groundDistance(here, at);
  if (distance < kChaseReach + 0.5f) return true;
  const SeekerEyes eyes = eyesOf(seeker);
  if (distance > eyes.radius + 2.5f) return false;
  // Its cone, drawn on the floor, turning our way.
  glm::vec3 toMe = here - at;
  toMe.y = 0.0f;
  glm::vec3 facing = seeker.transform().forward();
  facing.y = 0.0f;
  if (glm::length(toMe) < 1e-3f || glm::length(facing) < 1e-3f) return true;
  const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(toMe), glm::normalize(facing)), -1.0f, 1.0f)));
  if (angle > eyes.halfAngle + 25.0f) return false;
  const glm::vec3 eye = at + glm::vec3(0.0f, eyes.height, 0.0f);
  const glm::vec3 me = here + glm::vec3(0.0f, kStandingHeight, 0.0f);
  const float length = glm::length(me - eye);
  return !engine.service<Physics>().raycast(eye, (me - eye) / length, length, eyes.walls);
}

Ref<Object> HiderPilot::powerUpTap(float now) {
  GameManager* screens = GameManager::Instance.get();
  if (!screens || now < nextTap_) return {};
  auto usable = [](const Ref<Button>& button) {
    return button && button->usable() && button->object().activeInHierarchy();
  };
  // The panel's buttons are greyed out for what the balance does not cover.
  const bool canFreeze = usable(screens->FreezeBtn);
  const bool canStealth = usable(screens->StealthBtn);
  if (!canFreeze && !canStealth) {
    wantPowerUp_ = false;
    return {};
  }
  Object* choice = nullptr;
  if (screens->OpenBtn && screens->OpenBtn->activeInHierarchy())
    choice = screens->OpenBtn.get();  // the panel is closed: open it first
  else
    choice = canFreeze ? &screens->FreezeBtn->object() : &screens->StealthBtn->object();
  nextTap_ = now + kTapEvery;
  if (choice != screens->OpenBtn.get()) wantPowerUp_ = false;
  return choice;
}

Thumbs HiderPilot::think(Engine& engine, Transform& self) {
  SeekerBotAI* seeker = SeekerBotAI::Instance.get();
  const glm::vec3 here = self.position();
  const float now = static_cast<float>(engine.clock().time());
  if (!surveyed_ && seeker) {
    survey(engine, here, *seeker);
    toSafeZone_ = safeZoneClear(engine, here, seeker->transform().position());
    // The seeker stands where the map shows it: keep the first run away from it too.
    const glm::vec3 start = seeker->transform().position();
    hasGoal_ = toSafeZone_ || chooseCover(engine, here, &start, true) || chooseCover(engine, here, &start, false) ||
               chooseCover(engine, here, nullptr, false);
    if (hasGoal_) route_.plan(engine, here, goal_);
  }
  if (!hasGoal_) return {};

  if (seeker && now >= nextCheck_) {
    nextCheck_ = now + kCheckEvery;
    const glm::vec3 threat = seeker->transform().position();
    if (seekerComing(engine, here, *seeker)) {
      if (!seeker->frozen()) wantPowerUp_ = true;
      // Whatever the plan was, the seeker is on its way: break off to other cover.
      if (chooseCover(engine, here, &threat, true) || chooseCover(engine, here, &threat, false)) {
        toSafeZone_ = false;
        route_.plan(engine, here, goal_);
        settledSince_ = -1.0f;
      }
    } else if (!toSafeZone_ && safeZoneClear(engine, here, threat)) {
      toSafeZone_ = true;
      route_.plan(engine, here, goal_);
      settledSince_ = -1.0f;
    }
  }

  const Ref<Object> tap = wantPowerUp_ ? powerUpTap(now) : Ref<Object>();
  if (groundDistance(here, goal_) < kArrived) {
    // Stop first: a crouch keeps whatever the stick was doing.
    if (settledSince_ < 0.0f) settledSince_ = now;
    Thumbs still;
    still.crouch = now - settledSince_ > 0.1f;
    still.tap = tap;
    return still;
  }
  settledSince_ = -1.0f;
  if (route_.empty()) route_.plan(engine, here, goal_);
  Thumbs moving = steering::walk(route_.heading(here), true);
  moving.tap = tap;
  return moving;
}

}  // namespace lamplight
