#pragma once

#include "platform/core/Component.h"
#include "platform/render/Particles.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// Bursts and looping effects from the object's position, emitted along its +z. The
// settings are plain fields, read afresh every frame. The component's enabled flag
// is the on/off switch: switched off, the effect stops and its particles vanish.
// Particles age with scaled time, so a paused game freezes them.
class ParticleSystem : public Component, public ParticleSettings {
 public:
  bool playOnAwake = true;  // Play() whenever the system is switched on

  ParticleSystem();

  static void describe(Describer<ParticleSystem>& d);

  // Emits the burst and, when looping, starts the stream; a looping effect already
  // playing goes on undisturbed.
  void Play();
  // No more emission; particles in the air finish their lives.
  void Stop();
  // Every particle gone, and stopped.
  void Clear();
  // From Play() until Stop()/Clear(), or until a one-shot effect's last particle dies.
  bool isPlaying() const;
  size_t particleCount() const { return simulation_.particles().size(); }
  const ParticleSimulation& simulation() const { return simulation_; }

  // Called by the renderer once a frame with scaled time.
  void advance(float seconds);

  void onEnable() override;
  void onDisable() override;

 private:
  void follow();

  ParticleSimulation simulation_;
  bool playing_ = false;
};

}  // namespace lamplight
