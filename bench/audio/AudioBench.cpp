// What sound costs: making the clips at start-up, and mixing on the audio thread.
#include "platform/audio/EffectClips.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MusicLoop.h"
#include "platform/audio/StockClips.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace lamplight {
namespace {

void BM_SynthesizeMusicLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(synthesizeMusicLoop());
}
BENCHMARK(BM_SynthesizeMusicLoop)->Unit(benchmark::kMillisecond);

void BM_SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(synthesizeClick());
    benchmark::DoNotOptimize(synthesizeTypingTick());
    benchmark::DoNotOptimize(synthesizeUnlockFanfare());
    benchmark::DoNotOptimize(synthesizeFootstep());
  }
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);

// One device buffer (512 frames, about 10.7 ms) with the music looping under
// `range(0)` - 1 overlapping footsteps, the worst a match asks for.
void BM_MixDeviceBuffer(benchmark::State& state) {
  constexpr int kFrames = 512;
  const AudioClip& music = *stockClip("music");
  const AudioClip& footstep = *stockClip("footstep");
  Mixer mixer;
  std::vector<float> out(kFrames * kAudioChannels);
  mixer.play(music, 0.8f, true);
  for (auto _ : state) {
    // Keep the requested number of steps sounding as earlier ones end.
    while (mixer.voiceCount() < state.range(0)) mixer.play(footstep, 0.5f, false);
    mixer.mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.counters["voices"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

}  // namespace
}  // namespace lamplight
