// Writes each synthesized clip to <dir>/<name>.wav (48 kHz stereo, 16-bit), plus
// music-seam.wav: the music's last two seconds straight into its first two, to hear
// the loop join.
#include "platform/audio/StockClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

using namespace lamplight;

namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the host's byte order: 0x1234
// is written as 34 12.
void put16(std::ofstream& out, uint16_t value) {
  const char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
  out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t value) {
  put16(out, static_cast<uint16_t>(value & 0xffff));
  put16(out, static_cast<uint16_t>(value >> 16));
}

// Samples are interleaved by channel and take two bytes each in the file.
bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // integer PCM
  put16(out, kAudioChannels);
  put32(out, kAudioSampleRate);
  // Bytes per second; 48000 frames of two 16-bit channels make 192000.
  put32(out, kAudioSampleRate * kAudioChannels * 2);
  put16(out, kAudioChannels * 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (float sample : samples) {
    // Without the clamp a loud sample would wrap round to the other sign: 1.5 scales to 49151,
    // which becomes -16385 in 16 bits.
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
  }
  // Stream failures stick, so this one test also catches a failed open.
  return static_cast<bool>(out);
}

// The clip must hold at least this many frames, or the iterators run outside it. Two seconds at 48
// kHz stereo is a span of 192000 samples, so the join falls halfway through a four-second result.
std::vector<float> seamOf(const AudioClip& clip, int frames) {
  const auto& s = clip.samples();
  const size_t span = static_cast<size_t>(frames) * kAudioChannels;
  std::vector<float> seam(s.end() - static_cast<long>(span), s.end());
  seam.insert(seam.end(), s.begin(), s.begin() + static_cast<long>(span));
  return seam;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lamplight_render_clips <output folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // A folder that already exists is no error, so the tool can be run again over its own output.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "lamplight_render_clips: cannot make " << folder << ": " << error.message() << "\n";
    return 1;
  }
  for (std::string_view name : kStockClipNames) {
    const AudioClip& clip = *stockClip(name);
    const auto path = folder / (std::string(name) + ".wav");
    // The first failure ends the run; clips already written stay in the folder.
    if (!writeWav(path, clip.samples())) {
      std::cerr << "lamplight_render_clips: cannot write " << path << "\n";
      return 1;
    }
    std::cout << path.string() << "  " << clip.seconds() << " s\n";
  }
  if (!writeWav(folder / "music-seam.wav", seamOf(*stockClip("music"), 2 * kAudioSampleRate))) return 1;
  return 0;
}
