#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace lamplight {
namespace {

// The window program's path: SDL's audio thread pulls the mix, here from SDL's
// silent "dummy" driver, which runs in real time like a sound card.
TEST(AudioDevice, TheDeviceThreadPlaysSoundsThroughToTheirEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine(Engine::Options{.headless = false});
  Audio& audio = engine.service<Audio>();
  ASSERT_TRUE(audio.hasDevice());

  AudioSource& speaker = engine.createObject("Speaker").addComponent<AudioSource>();
  speaker.clip = "music";
  speaker.loop = true;
  speaker.Play();
  speaker.PlayOneShot("click");
  EXPECT_EQ(audio.voiceCount(), 2);
  // Frames of the game go on meanwhile; the 45 ms click ends on the device's time.
  const Uint32 until = SDL_GetTicks() + 400;
  while (speaker.isPlaying() && audio.voiceCount() > 1 && SDL_GetTicks() < until) {
    engine.frame(1.0 / 60);
    SDL_Delay(5);
  }
  EXPECT_EQ(audio.voiceCount(), 1);
  EXPECT_TRUE(speaker.isPlaying());  // the music loops on
  engine.destroy(speaker.object());
  engine.frame(1.0 / 60);
  SDL_Delay(100);
  EXPECT_EQ(audio.voiceCount(), 0);
}

}  // namespace
}  // namespace lamplight
