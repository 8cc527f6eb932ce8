/*
 * Steps a pool of particles on the CPU. play() and the stream in advance() both add through
 * emit(), which stops at the configured maximum, while advance() ages, moves and removes. Origin,
 * speed and lifetime are fixed into a particle when it is emitted, so later changes to them reach
 * new particles only; gravity, colours and sizes are read from the current settings and affect
 * living ones too.
 */
#include "platform/render/Particles.h"

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

ParticleSimulation::ParticleSimulation(const ParticleSettings& settings, uint32_t seed) : random_(seed) {
  setSettings(settings);
}

void ParticleSimulation::setSettings(const ParticleSettings& settings) {
  settings_ = settings;
  settings_.maxParticles = std::clamp(settings_.maxParticles, 0, kParticleLimit);
  // Emission never exceeds maxParticles, so after this reserve push_back() does not reallocate.
  particles_.reserve(static_cast<size_t>(settings_.maxParticles));
  if (particles_.size() > static_cast<size_t>(settings_.maxParticles)) particles_.resize(settings_.maxParticles);
}

void ParticleSimulation::setOrigin(const glm::vec3& position, const glm::quat& rotation) {
  position_ = position;
  rotation_ = rotation;
}

void ParticleSimulation::play() {
  // A one-shot effect leaves playing_ false even while its burst is in the air; alive() covers
  // that case.
  playing_ = settings_.loop;
  pending_ = 0.0f;
  emit(settings_.burst);
}

void ParticleSimulation::stop() { playing_ = false; }

void ParticleSimulation::clear() {
  particles_.clear();
  playing_ = false;
}

void ParticleSimulation::emit(int count) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (int i = 0; i < count && particles_.size() < static_cast<size_t>(settings_.maxParticles); ++i) {
    glm::vec3 offset;
    // Draws from the enclosing cube and rejects points outside the unit ball, which keeps the
    // offsets evenly spread instead of bunched towards the corners.
    do offset = {unit(random_), unit(random_), unit(random_)};
    while (glm::dot(offset, offset) > 1.0f);
    // With speed 3 and jitter 0.3 this gives 2.1 to 3.9.
    const float speed = settings_.speed * (1.0f + settings_.speedJitter * unit(random_));
    // The lifetime floor keeps the division in colorOf() and sizeOf() away from zero.
    particles_.push_back({position_ + offset * settings_.radius, emissionDirection() * speed, 0.0f,
                          std::max(settings_.lifetime, 1e-3f)});
  }
}

void ParticleSimulation::advance(float seconds) {
  if (seconds <= 0.0f) return;
  const glm::vec3 fall(0.0f, -settings_.gravity * seconds, 0.0f);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // The particle moved into slot i has not been stepped yet, so i stays put and the loop
      // visits it next.
      p = particles_.back();  // order does not matter to the drawing
      particles_.pop_back();
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * seconds;
    ++i;
  }
  if (!playing_) return;
  // Never more than can live at once, however large the rate or the frame.
  pending_ = std::min(pending_ + std::max(settings_.rate, 0.0f) * seconds, float(settings_.maxParticles));
  // Whole particles are emitted and the fraction is carried over: rate 10 over 0.25 s owes 2.5, so
  // 2 appear now and 0.5 waits. They are added after the ageing loop and so start at age 0.
  const int due = static_cast<int>(pending_);
  pending_ -= static_cast<float>(due);
  emit(due);
}

Color ParticleSimulation::colorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  const Color& a = settings_.startColor;
  const Color& b = settings_.endColor;
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

float ParticleSimulation::sizeOf(const Particle& p) const {
  return lerp(settings_.startSize, settings_.endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

glm::vec3 ParticleSimulation::emissionDirection() {
  // Uniform over the cap of the cone: cos(theta) uniform in [cos(spread), 1].
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float cosSpread = std::cos(glm::radians(std::clamp(settings_.spread, 0.0f, 180.0f)));
  // A spread of 0 gives cosSpread 1, straight along +z; 180 gives -1, every direction.
  const float cosTheta = lerp(1.0f, cosSpread, unit(random_));
  // Rounding could push the difference just below zero, and the square root would then be NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = unit(random_) * glm::two_pi<float>();
  return rotation_ * glm::vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
}

}  // namespace lamplight
