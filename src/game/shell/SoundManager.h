#pragma once

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"

namespace lamplight {

class AudioSource;
template <class T>
class Describer;

// The interface sounds of every screen, one for the whole run: the first sound
// manager created becomes Instance and survives scene loads, and any later one (the
// copy in a main menu entered again) destroys its own object.
class SoundManager : public Component {
 public:
  static inline Ref<SoundManager> Instance;
  Ref<AudioSource> SoundPlayer;
  AudioClipRef TypeLetterClip;
  AudioClipRef ClickClip;
  AudioClipRef CharacterUnlockClip;
  Ref<Object> BgMusic;  // the music plays while this object is active

  static void describe(Describer<SoundManager>& d);

  // Instance, or else the first sound manager in the scene, which then becomes it.
  static SoundManager* instance(Engine& engine);
  // The click of a screen started without one (directly, as tests and automation
  // start scenes) is skipped.
  static void clickIfPresent();

  void awake() override;

  void PlayClickSound();
  void PlayTypeSound();
  void PlayCharacterUnlockSound();
  void PlayBGMusic();
  void StopBgMusic();

 private:
  void keep();
  void play(const AudioClipRef& clip);
};

}  // namespace lamplight
