#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace lamplight {

namespace detail {
struct BodyState;
class World;
}

// Bits of Rigidbody::constraints.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

// How AddForce applies its vector: Force and Acceleration act over the next step
// (Acceleration ignores mass); Impulse and VelocityChange act at once (VelocityChange
// ignores mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A simulated body. It drives its object's transform: after every physics step a
// dynamic body writes its pose back; a kinematic body follows its transform (or
// MovePosition/MoveRotation) and pushes dynamic bodies without being pushed. Its
// colliders are the enabled colliders on its object and children, as one shape. It
// turns about its object's origin. Field writes take effect at the next physics
// step; the setters act at once.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;          // per second, on velocity
  float angularDrag = 0.05f;  // per second, on angular velocity
  int constraints = RigidbodyConstraints::None;

  static void describe(Describer<Rigidbody>& d);

  Rigidbody();
  ~Rigidbody() override;

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& value);
  // Radians per second about world axes.
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& value);
  glm::vec3 position() const;
  glm::quat rotation() const;

  // Moves the body there during the next physics step (kinematic bodies sweep and
  // push what they meet; dynamic bodies are placed there).
  void MovePosition(const glm::vec3& target);
  void MoveRotation(const glm::quat& target);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  void setKinematic(bool kinematic);
  // Frozen position axes stop moving at once; frozen rotation axes stop turning.
  void setConstraints(int bits);
  void setMass(float value);
  void setUseGravity(bool value);
  // Puts a resting body back into the simulation.
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  friend class detail::World;
  std::unique_ptr<detail::BodyState> state_;
};

}  // namespace lamplight
