/*
 * Runs two separate jobs from beginSensing on. A timed sequence scans for targets by range, angle
 * and line of sight, and hands each one it sees to targetSeen. The outline is drawn on demand:
 * lateUpdate only marks it due, and the rebuild callback given to both meshes draws it through
 * drawIfDue. DrawFieldOfView casts a fan of rays, refines obstacle edges between them and fills
 * vertices_, which drawEdge then reuses, so that order matters.
 */
#include "game/bots/ViewCone.h"

#include "game/bots/ViewMesh.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <glm/glm.hpp>

#include <cmath>

namespace lamplight {

namespace {

constexpr float kDegToRad = 0.017453292f;

bool isZero(const glm::vec3& v) { return v == glm::vec3(0.0f); }

// Degrees between two directions, as the view test wants it.
float angleBetween(const glm::vec3& a, const glm::vec3& b) {
  const float lengths = glm::length(a) * glm::length(b);
  // A zero-length direction has no angle and would divide by zero; the negated test also catches
  // NaN.
  if (!(lengths > 0.0f)) return 0.0f;
  // Rounding can push the ratio slightly past 1, where acos returns NaN.
  return glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

void ViewCone::onDisable() {
  // A cone switched off and on again must not scan twice as often.
  stopAllSequences();
}

void ViewCone::beginSensing() {
  bots::startViewMesh(viewMesh, viewMeshFilter);
  // Held weakly: a mesh may outlive its cone.
  const auto rebuild = [cone = Ref<ViewCone>(this)] {
    if (cone) cone->drawIfDue();
  };
  bots::rebuildViewMeshOnRead(viewMesh, rebuild);
  bots::rebuildViewMeshOnRead(viewEdgeFilter, rebuild);
  startSequence(FindTargetsWithDelay(kScanInterval));
}

void ViewCone::lateUpdate() {
  // With nothing to show the outline, its rays would be cast for nobody.
  if (bots::meshExists(viewMesh) || bots::meshExists(viewEdgeFilter)) outlineDue_ = true;
}

void ViewCone::drawIfDue() {
  if (outlineDue_) DrawFieldOfView();
}

Sequence ViewCone::FindTargetsWithDelay(float delay) {
  for (;;) {
    // The wait comes first, so the first scan happens one full delay after beginSensing.
    co_await wait(delay);
    FindVisibleTargets();
  }
}

void ViewCone::FindVisibleTargets() {
  visibleTargets.clear();
  Physics& physics = engine().service<Physics>();
  const glm::vec3 origin = transform().position();
  const glm::vec3 forward = transform().forward();
  inRange_.clear();
  physics.overlapSphere(origin, viewRadius, overlapping_, targetMask, QueryTriggerInteraction::Collide);
  // targetSeen may remove objects while the loop runs, so the raw pointers are turned into Refs
  // that can be tested before use.
  for (Collider* collider : overlapping_) inRange_.emplace_back(collider);
  for (const Ref<Collider>& collider : inRange_) {
    // A catch earlier in this scan may have taken this one away.
    if (!collider) continue;
    Transform& target = collider->transform();
    const glm::vec3 toTarget = target.position() - origin;
    const float distance = glm::length(toTarget);
    if (!(distance > 0.0f)) continue;
    const glm::vec3 dir = toTarget / distance;
    // viewAngle is the full width: at 90, a target must be less than 45 degrees off forward, and
    // one at exactly 45 is not seen.
    if (!(angleBetween(forward, dir) < viewAngle * 0.5f)) continue;
    // The ray is only as long as the distance to the target, so obstacles behind it do not count.
    if (physics.raycast(origin, dir, distance, obstacleMask)) continue;
    visibleTargets.emplace_back(target);
    targetSeen(target);
  }
}

void ViewCone::DrawFieldOfView() {
  // Both meshes share this flag, so when each asks for a rebuild the outline is drawn once per
  // lateUpdate.
  outlineDue_ = false;
  // Halfway values round to the even count, as the drawing has always done.
  const int stepCount = static_cast<int>(std::nearbyint(viewAngle * meshResolution));
  const float stepAngleSize = stepCount > 0 ? viewAngle / static_cast<float>(stepCount) : 0.0f;
  viewPoints_.clear();
  const Sight from = sight();
  const float firstAngle = heading() + viewAngle * -0.5f;
  ViewCastInfo old;
  for (int i = 0; i <= stepCount; ++i) {
    const float angle = stepAngleSize * static_cast<float>(i) + firstAngle;
    const ViewCastInfo cast = castFrom(from, angle);
    if (i > 0) {
      const bool dstExceeded = std::abs(old.dst - cast.dst) > edgeDstThreshold;
      // An edge lies between two rays when just one hit, or when both hit at depths further apart
      // than the threshold, as with one obstacle in front of another.
      if (old.hit != cast.hit || (old.hit && cast.hit && dstExceeded)) {
        const EdgeInfo edge = edgeFrom(from, old, cast);
        if (!isZero(edge.pointA)) viewPoints_.push_back(edge.pointA);
        if (!isZero(edge.pointB)) viewPoints_.push_back(edge.pointB);
      }
    }
    viewPoints_.push_back(cast.point);
    old = cast;
  }

  const size_t n = viewPoints_.size();
  // Vertex 0 stays at the local origin as the fan's apex, so outline point k is stored at k + 1.
  // Four points give the triangles 0 1 2, 0 2 3 and 0 3 4.
  vertices_.assign(n + 1, glm::vec3(0.0f));
  triangles_.clear();
  const glm::vec3 cutaway = glm::vec3(0.0f, 0.0f, 1.0f) * maskCutawayDst;
  const glm::mat4 toLocal = transform().worldToLocalMatrix();
  for (size_t k = 0; k < n; ++k) vertices_[k + 1] = glm::vec3(toLocal * glm::vec4(viewPoints_[k], 1.0f)) + cutaway;
  for (size_t k = 0; k + 1 < n; ++k) {
    triangles_.push_back(0);
    triangles_.push_back(static_cast<int>(k + 1));
    triangles_.push_back(static_cast<int>(k + 2));
  }
  bots::writeViewMesh(viewMesh, vertices_, triangles_);
  if (bots::meshExists(viewEdgeFilter)) drawEdge();
}

// A flat strip along origin, outline, origin: one quad per segment, both faces, so it
// shows from above whichever way the outline turns.
void ViewCone::drawEdge() {
  edgeVertices_.clear();
  edgeTriangles_.clear();
  const size_t n = vertices_.size();
  if (n < 3) {
    // Writing the empty lists clears any strip left from an earlier drawing.
    bots::writeViewMesh(viewEdgeFilter, edgeVertices_, edgeTriangles_);
    return;
  }
  const float half = edgeWidth * 0.5f;
  for (size_t k = 0; k < n; ++k) {
    const glm::vec3 a = vertices_[k];
    // The modulo joins the last outline point back to the apex and closes the loop.
    const glm::vec3 b = vertices_[(k + 1) % n];
    glm::vec3 along = b - a;
    along.y = 0.0f;
    const float length = glm::length(along);
    // Segments with almost no horizontal length are skipped, as the division below needs a usable
    // length.
    if (length < 1e-4f) continue;
    // This is the segment turned a quarter in the ground plane: for along (0, 0, 2) and an
    // edgeWidth of 0.2, side is (-0.1, 0, 0).
    const glm::vec3 side = glm::vec3(-along.z, 0.0f, along.x) / length * half;
    const int base = static_cast<int>(edgeVertices_.size());
    for (const glm::vec3& v : {a - side, a + side, b + side, b - side}) edgeVertices_.push_back(v);
    // The last six indices repeat the first two triangles with reversed winding, which makes the
    // second face.
    for (int i : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}) edgeTriangles_.push_back(base + i);
  }
  bots::writeViewMesh(viewEdgeFilter, edgeVertices_, edgeTriangles_);
}

ViewCone::Sight ViewCone::sight() { return {engine().service<Physics>(), transform().position()}; }

ViewCastInfo ViewCone::ViewCast(float globalAngle) { return castFrom(sight(), globalAngle); }

ViewCastInfo ViewCone::castFrom(const Sight& from, float globalAngle) {
  const glm::vec3 dir = DirFromAngle(globalAngle, true);
  if (auto hit = from.physics.raycast(from.origin, dir, viewRadius, obstacleMask))
    return {true, hit->point, hit->distance, globalAngle};
  // A miss ends at viewRadius, so the outline closes along the rim.
  return {false, from.origin + dir * viewRadius, viewRadius, globalAngle};
}

EdgeInfo ViewCone::FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) {
  return edgeFrom(sight(), minViewCast, maxViewCast);
}

EdgeInfo ViewCone::edgeFrom(const Sight& from, ViewCastInfo minViewCast, ViewCastInfo maxViewCast) {
  float minAngle = minViewCast.angle;
  float maxAngle = maxViewCast.angle;
  glm::vec3 minPoint(0.0f);
  glm::vec3 maxPoint(0.0f);
  // Each pass halves the gap: rays at 10 and 12 degrees test 11, and if that matches the near ray
  // the search goes on between 11 and 12. Matching is always against the original near ray, and a
  // side that never moves keeps its zero point.
  for (int i = 0; i < edgeResolveIterations; ++i) {
    const float angle = (minAngle + maxAngle) * 0.5f;
    const ViewCastInfo cast = castFrom(from, angle);
    const bool dstExceeded = std::abs(minViewCast.dst - cast.dst) > edgeDstThreshold;
    if (cast.hit == minViewCast.hit && !dstExceeded) {
      minAngle = angle;
      minPoint = cast.point;
    } else {
      maxAngle = angle;
      maxPoint = cast.point;
    }
  }
  return {minPoint, maxPoint};
}

glm::vec3 ViewCone::DirFromAngle(float angleInDegrees, bool angleIsGlobal) {
  if (!angleIsGlobal) angleInDegrees += heading();
  const float radians = angleInDegrees * kDegToRad;
  // 0 degrees points along +z and 90 along +x; y is zero, so the outline's rays stay level even if
  // the cone is tilted.
  return {std::sin(radians), 0.0f, std::cos(radians)};
}

float ViewCone::heading() const { return transform().eulerAngles().y; }

}  // namespace lamplight
