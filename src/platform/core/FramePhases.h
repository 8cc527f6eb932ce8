#pragma once

#include <array>
#include <string_view>

namespace lamplight {

// Where services plug their per-frame work into the frame loop.
enum class Phase {
  PhysicsStep,  // in every fixed step, after all fixedUpdate: physics, triggers, agents
  Input,        // before update: window events, input scripts, on-screen controls
  Tweens,       // after update and the due delayed calls and sequences
  Animators,    // after tweens, before lateUpdate
  Render,       // after lateUpdate
  EndOfFrame,   // after queued destroys: a requested scene load
  Count
};

// Where each service's work runs: its phase and its order there (lower first). Every
// handler of the engine and the game takes its place from this table, so the frame
// reads in one place; it is listed in the order one frame runs it (tests may add
// handlers of their own anywhere; equal orders run in registration order).
struct FrameSlot {
  std::string_view name;
  Phase phase;
  int order;
};

namespace frame {

// Animators in AnimatePhysics mode, before the step moves what their root motion set.
inline constexpr FrameSlot kAnimatePhysics{"animators (AnimatePhysics)", Phase::PhysicsStep, -100};
// The step, poses written back, then triggers.
inline constexpr FrameSlot kPhysics{"physics", Phase::PhysicsStep, 0};
// After physics, so agents see this step's bodies and their poses reach physics next step.
inline constexpr FrameSlot kNavigation{"navigation", Phase::PhysicsStep, 100};
// The ad sandbox finishes its due loads before the notifications are handed over,
// so a load's report reaches the game in the frame it is due.
inline constexpr FrameSlot kAdSandbox{"ad sandbox", Phase::Input, -20};
// Ad reports posted from any thread, in posting order, before this frame's input.
inline constexpr FrameSlot kAdNotifications{"ad notifications", Phase::Input, -10};
// The window's events reach the input first.
inline constexpr FrameSlot kWindowEvents{"window events", Phase::Input, 0};
// A --script's due events, as if a finger or key had made them.
inline constexpr FrameSlot kInputScript{"input script", Phase::Input, 10};
// The game's own input (the autopilot): after input scripts and before the interface
// reads the pointer, so a tap lands in the frame it is made; the on-screen controls
// write their axes only while touched, so the pilot's values are the ones the frame
// reads.
inline constexpr FrameSlot kGameInput{"game input", Phase::Input, 15};
// The on-screen controls read the pointers and write their axes and clicks.
inline constexpr FrameSlot kUiControls{"UI controls", Phase::Input, 20};
inline constexpr FrameSlot kTweens{"tweens", Phase::Tweens, 0};
inline constexpr FrameSlot kAnimators{"animators", Phase::Animators, 0};
// Recorded into the renderer's overlay before it draws the frame.
inline constexpr FrameSlot kUiDrawing{"UI drawing", Phase::Render, 90};
// A screenshot's own view (--screenshot-view), over what the cameras and the interface set.
inline constexpr FrameSlot kScreenshotView{"screenshot view", Phase::Render, 95};
inline constexpr FrameSlot kRenderer{"renderer", Phase::Render, 100};
// After the renderer, so a frame's sounds are settled once its picture is.
inline constexpr FrameSlot kAudio{"audio", Phase::Render, 1000};
// A requested scene load, then the game's end-of-frame checks.
inline constexpr FrameSlot kSceneLoads{"scene loads", Phase::EndOfFrame, 0};
inline constexpr FrameSlot kGameEndOfFrame{"game end of frame", Phase::EndOfFrame, 10};

inline constexpr std::array kSlots{kAnimatePhysics, kPhysics,        kNavigation,  kAdSandbox, kAdNotifications,
                                   kWindowEvents,   kInputScript,    kGameInput,   kUiControls, kTweens,
                                   kAnimators,      kUiDrawing,      kScreenshotView, kRenderer, kAudio,
                                   kSceneLoads,     kGameEndOfFrame};

}  // namespace frame

}  // namespace lamplight
