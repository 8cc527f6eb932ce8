#pragma once

#include <cstdint>
#include <string>

namespace lamplight {

class Mixer;

// The sound card, through SDL: its audio thread pulls frames from the mixer in a
// callback. Whoever touches the mixer while the device is open holds its lock.
class AudioDevice {
 public:
  // Opens the default output for 48 kHz stereo float (SDL converts if the card
  // wants another format) and starts it; check isOpen().
  explicit AudioDevice(Mixer& mixer);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool isOpen() const { return id_ != 0; }
  // Why it did not open, or "".
  const std::string& error() const { return error_; }

  // Held by the callback while it mixes; short, since mixing one buffer is quick.
  void lock();
  void unlock();

 private:
  static void pull(void* mixer, uint8_t* stream, int bytes);

  uint32_t id_ = 0;
  bool subsystem_ = false;
  std::string error_;
};

}  // namespace lamplight
