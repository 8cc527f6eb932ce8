#pragma once

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Layout.h"
#include "platform/ui/PointerControl.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace lamplight {

class Canvas;
class DesktopKeys;
class Painter;

// The canvases of the running scenes: layout, hit-testing, the fingers for the
// on-screen controls (frame::kUiControls, after the window events and an input
// script), and drawing into the renderer's overlay (frame::kUiDrawing) while
// a renderer is attached to a window. Layout and hit-testing need no GL, so a
// headless run taps widgets exactly as the window does.
class Ui : public Service {
 public:
  explicit Ui(Engine& engine);

  // The renderer's screen in pixels (the window's drawable size once attached);
  // 1280x720 without a renderer.
  glm::vec2 screenSize() const;

  // Insets kept clear of widgets (a notch, rounded corners), in window pixels. The
  // canvases lay out in what is left. Text, and widgets wholly outside it, show only
  // there; other shapes draw on into the insets, and a band across the whole width
  // or height (a backdrop, a dimmer, a sky) is stretched out to the screen's edges.
  void setSafeArea(const SafeArea& safeArea) { safeArea_ = safeArea; }
  const SafeArea& safeArea() const { return safeArea_; }
  // The root rectangle every canvas lays out in now.
  Placement rootPlacement() const { return canvasPlacement(screenSize(), safeArea_); }

  // What a press at a screen point lands on: the topmost raycast target there
  // (`object`, empty if nothing) and the usable control that takes it (empty when
  // the target is not part of one, so it covers what lies below).
  struct Hit {
    Ref<Object> object;
    Ref<PointerControl> control;
  };
  Hit hitTest(glm::vec2 point) const;

  // Where an object lies now; empty when it is not under an enabled, active canvas.
  std::optional<Placement> placementOf(const Object& object) const;

  // Every active object of the enabled canvases, laid out now, in drawing order.
  struct Laid {
    Ref<Object> object;
    Placement placement;
  };
  std::vector<Laid> layout() const;

  // Records every canvas into the painter, in drawing order.
  void draw(Painter& painter) const;

  // Canvases and keyboard maps register while enabled.
  void add(Canvas& canvas);
  void remove(Canvas& canvas);
  void add(DesktopKeys& keys);
  void remove(DesktopKeys& keys);

 private:
  // The enabled root canvases, bottom first.
  std::vector<Canvas*> drawOrder() const;
  void handleInput();
  void handleTouch(const Touch& touch);
  void press(int64_t finger, glm::vec2 position);
  void drag(int64_t finger, glm::vec2 position, glm::vec2 delta);
  void release(int64_t finger, glm::vec2 position);
  std::optional<PointerEvent> eventFor(const PointerControl& control, glm::vec2 position, glm::vec2 delta) const;

  Engine& engine_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<DesktopKeys>> keys_;
  std::vector<Ref<DesktopKeys>> keysThisFrame_;
  std::vector<Touch> touchesThisFrame_;
  // Each control belongs to the finger that pressed it until that finger lifts, so
  // the stick, the look pad and a hold button work at once under separate thumbs.
  struct Capture {
    int64_t finger = 0;
    Ref<PointerControl> control;
  };
  std::vector<Capture> captures_;
  SafeArea safeArea_;
};

}  // namespace lamplight
