/*
 * Plays the interface sounds through one shared manager that outlives its scene. A manager claims
 * Instance either in its own awake or earlier, when instance() finds it; both go through keep. The
 * public sound methods hand their clip to play, while the music is switched by activating its
 * object.
 */
#include "game/shell/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/audio/AudioClipField.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void SoundManager::describe(Describer<SoundManager>& d) {
  d.field("SoundPlayer", &SoundManager::SoundPlayer)
      .field("TypeLetterClip", &SoundManager::TypeLetterClip)
      .field("ClickClip", &SoundManager::ClickClip)
      .field("CharacterUnlockClip", &SoundManager::CharacterUnlockClip)
      .field("BgMusic", &SoundManager::BgMusic);
  d.operation("PlayClickSound", &SoundManager::PlayClickSound)
      .operation("PlayTypeSound", &SoundManager::PlayTypeSound)
      .operation("PlayCharacterUnlockSound", &SoundManager::PlayCharacterUnlockSound)
      .operation("PlayBGMusic", &SoundManager::PlayBGMusic)
      .operation("StopBgMusic", &SoundManager::StopBgMusic);
}

SoundManager* SoundManager::instance(Engine& engine) {
  if (!Instance)
    if (auto* found = engine.findObjectOfType<SoundManager>()) found->keep();
  return Instance.get();
}

void SoundManager::clickIfPresent() {
  if (Instance) Instance->PlayClickSound();
}

void SoundManager::awake() {
  // When instance() has already kept this manager before its awake, Instance is this one and
  // neither branch acts.
  if (!Instance) keep();
  else if (Instance.get() != this) engine().destroy(object());
}

void SoundManager::keep() {
  Instance = this;
  engine().dontDestroyOnLoad(object());
}

void SoundManager::PlayClickSound() { play(ClickClip); }

void SoundManager::PlayTypeSound() { play(TypeLetterClip); }

void SoundManager::PlayCharacterUnlockSound() { play(CharacterUnlockClip); }

void SoundManager::PlayBGMusic() {
  if (BgMusic) BgMusic->setActive(true);
}

void SoundManager::StopBgMusic() {
  if (BgMusic) BgMusic->setActive(false);
}

void SoundManager::play(const AudioClipRef& clip) {
// A missing player or an empty clip makes the sound silent, not an error.
if (SoundPlayer && !clip.empty()) SoundPlayer->PlayOneShot(clip);
}

}  // namespace lamplight
