#pragma once

#include "platform/core/Color.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace lamplight {

// More than any phone-sized effect needs; a larger maxParticles is held to this so a
// typo in scene data cannot reserve gigabytes.
inline constexpr int kParticleLimit = 10000;

// How an effect emits and how its particles age. Particles leave the emitter's +z
// within a cone and live in world space, so a moving emitter leaves a trail.
struct ParticleSettings {
  bool loop = false;        // keeps emitting `rate` a second while playing
  float rate = 10.0f;
  int burst = 0;            // emitted at once by play()
  int maxParticles = 200;   // the oldest are kept, new ones dropped, beyond this
                            // (at most kParticleLimit)
  float lifetime = 1.0f;    // seconds
  float speed = 3.0f;       // metres a second at emission
  float speedJitter = 0.3f; // fraction of `speed` added or taken at random
  float spread = 25.0f;     // half-angle of the emission cone, degrees
  float radius = 0.0f;      // particles start anywhere within this sphere
  float gravity = 0.0f;     // metres a second squared, downward
  Color startColor;
  Color endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
  float startSize = 0.2f;   // metres across
  float endSize = 0.05f;
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
};

// One effect's particles on the CPU; the renderer draws what it holds. Storage is
// reserved up front, so steady playing allocates nothing.
class ParticleSimulation {
 public:
  explicit ParticleSimulation(const ParticleSettings& settings = {}, uint32_t seed = 1);

  const ParticleSettings& settings() const { return settings_; }
  void setSettings(const ParticleSettings& settings);
  void setOrigin(const glm::vec3& position, const glm::quat& rotation);

  // Emits the burst and, when looping, starts the stream.
  void play();
  // No more emission; particles alive finish their lives.
  void stop();
  void clear();
  void emit(int count);
  void advance(float seconds);

  bool playing() const { return playing_; }
  // Playing, or particles still in the air.
  bool alive() const { return playing_ || !particles_.empty(); }
  std::span<const Particle> particles() const { return particles_; }
  glm::vec3 origin() const { return position_; }

  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

 private:
  glm::vec3 emissionDirection();

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool playing_ = false;
  float pending_ = 0.0f;  // fraction of a particle owed by the stream
  std::minstd_rand random_;
};

}  // namespace lamplight
