/*
 * Runs a particle simulation from the component's own fields and transform, and is registered with
 * the renderer while enabled. Play(), Stop() and Clear() act on the simulation and on playing_
 * together, and advance() moves time on and lowers the flag once the simulation is no longer
 * alive.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

// Seeded by the component's handle, so effects differ from one another yet a run
// repeats exactly.
ParticleSystem::ParticleSystem() : simulation_({}, handleId().index + 1) {}

void ParticleSystem::follow() {
  // Settings and origin are handed over before each start and each step, so edited fields and a
  // moved object take effect at the next advance().
  simulation_.setSettings(*this);
  simulation_.setOrigin(transform().position(), transform().rotation());
}

void ParticleSystem::Play() {
  if (!isActiveAndEnabled()) return;
  // Playing a looping effect that is already running leaves it undisturbed, whereas a one-shot
  // effect is started again.
  if (playing_ && loop && simulation_.playing()) return;
  follow();
  simulation_.play();
  playing_ = true;
}

void ParticleSystem::Stop() {
  simulation_.stop();
  // isPlaying() turns false at once, even if the simulation is still alive.
  playing_ = false;
}

void ParticleSystem::Clear() {
  simulation_.clear();
  playing_ = false;
}

bool ParticleSystem::isPlaying() const { return playing_ && simulation_.alive(); }

void ParticleSystem::advance(float seconds) {
  follow();
  simulation_.advance(seconds);
  if (!simulation_.alive()) playing_ = false;
}

void ParticleSystem::onEnable() {
  engine().service<Renderer>().add(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::onDisable() {
  engine().service<Renderer>().remove(*this);
  // Clearing also lowers playing_, so an enabled-again component starts only through playOnAwake
  // or a new Play().
  Clear();
}

void ParticleSystem::describe(Describer<ParticleSystem>& d) {
  d.field("loop", &ParticleSystem::loop)
      .field("rate", &ParticleSystem::rate)
      .field("burst", &ParticleSystem::burst)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speed", &ParticleSystem::speed)
      .field("speedJitter", &ParticleSystem::speedJitter)
      .field("spread", &ParticleSystem::spread)
      .field("radius", &ParticleSystem::radius)
      .field("gravity", &ParticleSystem::gravity)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("playOnAwake", &ParticleSystem::playOnAwake);
  d.operation("Play", &ParticleSystem::Play).operation("Stop", &ParticleSystem::Stop);
  d.operation("Clear", &ParticleSystem::Clear);
}

}  // namespace lamplight
