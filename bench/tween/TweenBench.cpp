// The tween step: many looping tweens of positions and values advanced in engine frames.
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace lamplight {
namespace {

class Gauge : public Component {
 public:
  float fill = 0.0f;
};

// The objects and their endless tweens are made before the timed loop, so only engine.frame is
// measured.
void BM_TweensFrame(benchmark::State& state) {
  Engine engine;
  Tweens& tweens = engine.service<Tweens>();
  for (int i = 0; i < state.range(0); ++i) {
    Object& o = engine.createObject("Line" + std::to_string(i));
    auto& gauge = o.addComponent<Gauge>();
    // Odd indices get a move and even ones a value tween, half of each. A move's length grows by
    // 0.001 s per index, so object 999 takes 1.999 s and the moves do not all end in one frame.
    if (i % 2) {
      tweens.move(o.transform(), {10.0f, 5.0f, 0.0f}, 1.0f + 0.001f * i).setLoop(TweenHandle::forever).setIgnoreTimeScale();
    } else {
      tweens.value(gauge, 0.0f, 1.0f, 2.0f, [&gauge](float v) { gauge.fill = v; })
          .setEase(Ease::CubicInOut)
          .setLoop(TweenHandle::forever);
    }
  }
  for (auto _ : state) engine.frame(1.0 / 60);
  // Counts tweens rather than frames, so the rates for 10 and 1000 can be compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweensFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lamplight
