#pragma once

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec3.hpp>

namespace lamplight {

// The player's follow camera, on a camera object: it trails its anchor (the
// character in play) at a height and a distance behind it, with damped position,
// turns with the look pad ("Mouse X" yaw, "Mouse Y" pitch), swings round behind the
// way the character walks while the look pad is left alone, and is pulled in front of
// any wall between the anchor and itself by a sphere cast, so it never looks through
// geometry; pushed in, it also rises to look down over the character rather than
// into it. It starts looking the way the character faces, or, when a wall stands
// close in front, the most open way near it. The match sets the anchor; everything
// else is the rig's own.
class FollowCameraRig : public Component {
 public:
  Ref<Transform> anchor;
  float height = 2.1f;           // of the point looked at, above the feet: over the head, so a lens pulled in close clears it
  float distance = 4.0f;         // from that point, when nothing is in the way
  float followTurnSpeed = 0.0f;  // degrees per second of swing behind a running character; 0 never swings
  float positionDamping = 10.0f;  // per second; 0 or less follows rigidly
  float lookSpeed = 2.0f;        // degrees per unit of look axis
  float pitch = 15.0f;           // degrees, positive looks down
  float minPitch = -20.0f;
  float maxPitch = 60.0f;
  float collisionRadius = 0.25f;  // of the cast sphere: the lens keeps this far from walls
  LayerMask collisionMask = LayerMask::of(0);

  static void describe(Describer<FollowCameraRig>& d);

  // Follows `target` from now on, starting right behind it.
  void setAnchor(Transform& target);
  // The calls a character's input layer makes on its orbit camera.
  void SetMainTarget(Transform& target) { setAnchor(target); }
  void Init();
  // Turns the rig by look-axis values; in a frame with such a call the rig does not
  // read the look axes itself, so the look is never applied twice.
  void RotateCamera(float x, float y);

  float yaw() const { return yaw_; }

  void start() override;
  void lateUpdate() override;

 private:
  void turn(float x, float y);
  void swingBehind(float dt);
  float openYaw(const glm::vec3& pivot, float facing) const;
  glm::vec3 pivotOf(const Transform& target) const;
  void place(const glm::vec3& lookPoint, const glm::vec3& cameraPivot);
  float freeShare(const glm::vec3& lookPoint, const glm::vec3& cameraPivot, float atPitch) const;

  float yaw_ = 0.0f;
  glm::vec3 followPoint_{0.0f};
  glm::vec3 lastAnchor_{0.0f};
  bool fedThisFrame_ = false;
  float lookX_ = 0.0f;
  float lift_ = 0.0f;      // degrees added to the pitch while walls push the lens in
  bool snapLift_ = false;  // the next placement takes the lift at once  // this frame's yaw input, from whichever source
};

}  // namespace lamplight
