/*
 * Runs a mixer from SDL's audio thread. The constructor works in two stages, recorded in
 * subsystem_ and id_, and the destructor undoes only those that succeeded. SDL is given a bare
 * pointer to the mixer, which must therefore outlive the device.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/Mixer.h"

#include <SDL.h>

namespace lamplight {

namespace {

// About 10 ms at 48 kHz: a tap's click follows the finger.
constexpr Uint16 kBufferFrames = 512;

}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kAudioChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &AudioDevice::pull;
  wanted.userdata = &mixer;
  SDL_AudioSpec obtained{};
  id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (id_ == 0) {
    error_ = SDL_GetError();
    return;
  }
  // SDL opens a device paused, so pull does not run before this.
  SDL_PauseAudioDevice(id_, 0);
}

AudioDevice::~AudioDevice() {
  // Closing comes first, so no callback is running when the subsystem goes.
  if (id_) SDL_CloseAudioDevice(id_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::lock() {
  if (id_) SDL_LockAudioDevice(id_);
}

void AudioDevice::unlock() {
  if (id_) SDL_UnlockAudioDevice(id_);
}

void AudioDevice::pull(void* mixer, uint8_t* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float) * kAudioChannels);
  static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace lamplight
