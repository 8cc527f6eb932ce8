// Animating characters: the state machine alone, and whole characters (animator,
// events, root motion and the rig's bone transforms) in engine frames.
#include "game/characters/CharacterController.h"
#include "game/characters/Characters.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllers.h"
#include "platform/anim/CharacterRig.h"
#include "platform/anim/StateMachine.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

namespace lamplight {
namespace {

// A player blending walk into run, the worst case of a blend tree: two clips sampled.
void BM_CharacterStateMachineStep(benchmark::State& state) {
  registerCharacters();
  StateMachine machine(findAnimatorController(kCharacterController));
  machine.parameters().setFloat("InputMagnitude", 0.75f);
  int events = 0;
  for (auto _ : state) {
    machine.update(1.0f / 60.0f, [&events](const std::string&) { ++events; });
    benchmark::DoNotOptimize(machine.pose());
  }
  benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_CharacterStateMachineStep);

// A level's worth of running characters: one engine frame, every animator and rig.
void BM_CharacterFrame(benchmark::State& state) {
  registerCharacters();
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    Object& c = engine.createObject("Bot" + std::to_string(i));
    c.setActive(false);
    c.addComponent<Animator>().controller = kCharacterController;
    c.addComponent<CharacterRig>().look = i;
    c.setActive(true);
    c.getComponent<Animator>()->SetBool(i % 2 ? "Run" : "Crouch", true);
  }
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);  // past the first fades
  for (auto _ : state) engine.frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CharacterFrame)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lamplight
