/*
 * Builds small UI scenes in code and feeds them touches, so that tests can run whole engine frames
 * against them. UiScene makes the canvas, and its helpers build on each other: a button is an
 * image, and an image is a widget with a RectTransform. A click reaches a Counter through an
 * operation name, which Counter registers in describe. Finger queues its touches, so a test has to
 * run a frame before they take effect.
 */
#pragma once

#include "platform/core/Engine.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/scene_io/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiComponents.h"

#include <functional>
#include <string>
#include <vector>

namespace lamplight::test {

constexpr double kFrame = 1.0 / 60.0;

// Counts the calls its buttons make.
class Counter : public Component {
 public:
  int bumps = 0;
  std::vector<int> added;
  void Bump() { ++bumps; }
  void Add(int amount) { added.push_back(amount); }
  // The button helper below refers to "Bump" by this string, so the two must change together.
  static void describe(Describer<Counter>& d) { d.operation("Bump", &Counter::Bump).operation("Add", &Counter::Add); }
};

inline void registerTestTypes() {
  registerRenderComponents();
  registerUiComponents();
  TypeRegistry::global().add<Counter>("Counter");
}

// A finger (the mouse unless given an id), as the window's events would move it:
// each action lands in the next frame's input phase, before the controls read it.
class Finger {
 public:
  // The callback keeps this, so the finger must stay alive and at the same address while the
  // engine runs frames.
  explicit Finger(Engine& engine, int64_t id = Input::kMouse) : input_(engine.input()), id_(id) {
    engine.onPhase(Phase::Input, 0, [this] {
      for (auto& action : pending_) action();
      // Each action runs once. A down and an up queued before the same frame both land in that
      // frame, in the order queued.
      pending_.clear();
    });
  }
  void down(glm::vec2 p) { pending_.push_back([this, p] { input_.touchDown(id_, p); }); }
  void move(glm::vec2 p) { pending_.push_back([this, p] { input_.touchMove(id_, p); }); }
  void up(glm::vec2 p) { pending_.push_back([this, p] { input_.touchUp(id_, p); }); }

 private:
  Input& input_;
  int64_t id_;
  std::vector<std::function<void()>> pending_;
};

// Tests fill this by position, so the field order matters. With equal anchors, size is the
// widget's own size; with spread anchors it is added to the span between them. Anchors {0,1} and
// {1,1} with size {0,26} give a full-width band 26 units high.
struct Box {
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, size{100.0f}, position{0.0f};
};

// Widgets built in code under one canvas.
class UiScene {
 public:
  explicit UiScene(Engine& engine) : engine_(engine), canvas_(engine.createObject("Canvas")) {
    registerTestTypes();
    canvas_.addComponent<Canvas>();
  }

  Object& canvas() { return canvas_; }

  Object& widget(const std::string& name, const Box& box, Object* parent = nullptr) {
    Object& object = engine_.createObject(name, parent ? parent : &canvas_);
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = box.anchorMin;
    rect.anchorMax = box.anchorMax;
    rect.pivot = box.pivot;
    rect.sizeDelta = box.size;
    rect.anchoredPosition = box.position;
    return object;
  }
  Object& image(const std::string& name, const Box& box, Object* parent = nullptr) {
    Object& object = widget(name, box, parent);
    object.addComponent<Image>();
    return object;
  }
  // A button that bumps `counter` when clicked.
  Object& button(const std::string& name, const Box& box, Counter& counter, Object* parent = nullptr) {
    Object& object = image(name, box, parent);
    // The target is the object holding the counter, and the operation is looked up by name. Bump
    // takes no argument, hence nullopt.
    object.addComponent<Button>().onClick.push_back({Ref<Object>(counter.object()), "Bump", std::nullopt});
    return object;
  }

  // The object must have a RectTransform, as those made by widget, image and button do; the
  // pointer is not checked.
  Rect screenRect(Object& object) { return object.getComponent<RectTransform>()->screenRect(); }
  glm::vec2 centre(Object& object) { return screenRect(object).center(); }

 private:
  Engine& engine_;
  Object& canvas_;
};

}  // namespace lamplight::test
