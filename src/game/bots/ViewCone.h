#pragma once

#include "game/bots/ViewCastInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec3.hpp>

#include <vector>

namespace lamplight {

class Collider;
class Physics;
class RuntimeMesh;

// The geometry shared by FieldOfView and FieldOfView2: a horizontal sector of
// viewRadius and viewAngle (degrees, centred on the object's heading). Every 0.2
// seconds the scan lists the targets inside it that no obstacle hides; every frame,
// after all updates, the fan mesh of what it sees is due to be rebuilt, clipped
// against obstacles, with a bisection refining the outline where an obstacle edge
// falls between two rays. Only drawing needs the fan (the scan catches), so it is
// rebuilt when its mesh is read: the renderer collecting the frame right after the
// updates, or whoever asks for the vertices. A headless run casts none of its rays.
//
// Targets are colliders (triggers included) on targetMask layers, aimed at by their
// object's position; sight is blocked by solid colliders on obstacleMask layers.
class ViewCone : public Component {
 public:
  float viewRadius = 8.0f;
  float viewAngle = 90.0f;
  LayerMask targetMask;
  LayerMask obstacleMask;
  std::vector<Ref<Transform>> visibleTargets;  // those that passed the last scan
  float meshResolution = 0.5f;                 // rays per degree of the drawing
  int edgeResolveIterations = 4;
  float edgeDstThreshold = 0.5f;
  float maskCutawayDst = 0.1f;  // outline pushed forward, so the cone meets the body
  Ref<RuntimeMesh> viewMeshFilter;
  // Optional: a band of edgeWidth along the outline, so the cone's edge reads on any
  // floor; drawn in the same space as the view mesh.
  Ref<RuntimeMesh> viewEdgeFilter;
  float edgeWidth = 0.12f;

  template <class T>
  static void describeBase(Describer<T>& d) {
    d.field("viewRadius", &ViewCone::viewRadius)
        .field("viewAngle", &ViewCone::viewAngle)
        .field("targetMask", &ViewCone::targetMask)
        .field("obstacleMask", &ViewCone::obstacleMask)
        .field("visibleTargets", &ViewCone::visibleTargets)
        .field("meshResolution", &ViewCone::meshResolution)
        .field("edgeResolveIterations", &ViewCone::edgeResolveIterations)
        .field("edgeDstThreshold", &ViewCone::edgeDstThreshold)
        .field("maskCutawayDst", &ViewCone::maskCutawayDst)
        .field("viewMeshFilter", &ViewCone::viewMeshFilter)
        .field("viewEdgeFilter", &ViewCone::viewEdgeFilter)
        .field("edgeWidth", &ViewCone::edgeWidth);
    d.operation("FindVisibleTargets", &ViewCone::FindVisibleTargets)
        .operation("DrawFieldOfView", &ViewCone::DrawFieldOfView);
  }

  void lateUpdate() override;
  void onDisable() override;

  // Forever: wait `delay` seconds, then scan.
  Sequence FindTargetsWithDelay(float delay);
  void FindVisibleTargets();
  // Rebuilds the meshes now (and settles a due rebuild).
  void DrawFieldOfView();
  // A rebuild is due: the cone was updated since its meshes were last rebuilt.
  bool outlineDue() const { return outlineDue_; }
  ViewCastInfo ViewCast(float globalAngle);
  EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast);
  // Unit direction of a heading; local headings add the object's own.
  glm::vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal);

  static constexpr float kScanInterval = 0.2f;

 protected:
  // A new empty "View Mesh" in viewMeshFilter, both meshes rebuilt when read, and
  // the scan started.
  void beginSensing();
  // Called for each target of a scan, right after it joined visibleTargets.
  virtual void targetSeen(Transform& target) { (void)target; }

 private:
  // Where the rays of one drawing or scan start, looked up once for all of them.
  struct Sight {
    Physics& physics;
    glm::vec3 origin;
  };
  Sight sight();
  ViewCastInfo castFrom(const Sight& sight, float globalAngle);
  EdgeInfo edgeFrom(const Sight& sight, ViewCastInfo minViewCast, ViewCastInfo maxViewCast);
  float heading() const;
  void drawEdge();
  void drawIfDue();

  Ref<RuntimeMesh> viewMesh;
  bool outlineDue_ = false;
  // Reused between frames; the outline itself is rebuilt every time.
  std::vector<Collider*> overlapping_;  // kept from scan to scan, so a scan allocates nothing
  std::vector<Ref<Collider>> inRange_;
  std::vector<glm::vec3> viewPoints_;
  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
  std::vector<glm::vec3> edgeVertices_;
  std::vector<int> edgeTriangles_;
};

}  // namespace lamplight
