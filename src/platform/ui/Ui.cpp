#include "platform/ui/Ui.h"

#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DesktopKeys.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace lamplight {
namespace {

PointerControl* liveControlOn(const Object& object) {
  for (auto& component : object.components())
    if (auto* control = dynamic_cast<PointerControl*>(component.get()); control && control->isActiveAndEnabled())
      return control;
  return nullptr;
}

bool isRaycastTarget(const Object& object) {
  for (auto& component : object.components()) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->raycastTarget) return true;
    if (dynamic_cast<const PointerControl*>(component.get())) return true;
  }
  return false;
}

bool isRootCanvas(const Canvas& canvas) {
  const Object* parent = canvas.object().parent();
  return !parent || !parent->getComponentInParent<Canvas>();
}

// The control a raycast target belongs to: on its own object or the nearest parent
// within its canvas.
PointerControl* owningControl(const Object& target, const Object& canvasObject) {
  for (const Object* o = &target; o; o = o->parent()) {
    if (PointerControl* control = liveControlOn(*o)) return control;
    if (o == &canvasObject) break;
  }
  return nullptr;
}

// Topmost first: later children, then earlier ones, then the object itself. True once
// the press is decided (taken by a control, or covered).
bool hitObject(const Object& object, const Placement& placement, const Object& canvasObject, glm::vec2 point,
               Ui::Hit& hit) {
  const auto& children = object.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const Object& child = **it;
    if (child.activeSelf() && hitObject(child, placeChild(placement, child), canvasObject, point, hit)) return true;
  }
  if (!placement.screenRect().contains(point) || !isRaycastTarget(object)) return false;
  PointerControl* owner = owningControl(object, canvasObject);
  if (owner && !owner->usable()) return false;  // an unusable button lets the press through
  hit.object = Ref<Object>(const_cast<Object*>(&object));
  hit.control = owner;
  return true;
}

template <class Visit>
void walk(const Object& object, const Placement& placement, Visit& visit) {
  visit(object, placement);
  for (auto& child : object.children())
    if (child->activeSelf()) walk(*child, placeChild(placement, *child), visit);
}

constexpr float kSlack = 0.5f;  // pixels of rounding

bool covers(const Rect& a, const Rect& b) {
  return a.x <= b.x + kSlack && a.y <= b.y + kSlack && a.x + a.width >= b.x + b.width - kSlack &&
         a.y + a.height >= b.y + b.height - kSlack;
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The same placement stretched so that its rectangle becomes `screen`.
Placement stretchedTo(const Placement& placement, const Rect& screen) {
  Placement out = placement;
  const glm::vec2 a = (glm::vec2(screen.x, screen.y) - placement.offset) / placement.scale;
  const glm::vec2 b = (glm::vec2(screen.x + screen.width, screen.y + screen.height) - placement.offset) / placement.scale;
  out.rect = {glm::min(a, b), glm::max(a, b)};
  return out;
}

// A band across the whole safe area (a sky, a bar, a backdrop) runs on to the
// screen's edges across it, and at the ends it reaches, under the notch and the
// home bar. A smaller widget at the safe area's edge (a corner badge) does not.
Rect bledRect(const Rect& rect, const Rect& safe, const Rect& screen) {
  const float left = rect.x, right = rect.x + rect.width, top = rect.y, bottom = rect.y + rect.height;
  const bool reachesLeft = left <= safe.x + kSlack, reachesRight = right >= safe.x + safe.width - kSlack;
  const bool reachesTop = top <= safe.y + kSlack, reachesBottom = bottom >= safe.y + safe.height - kSlack;
  const bool across = reachesLeft && reachesRight, down = reachesTop && reachesBottom;
  glm::vec2 low{left, top}, high{right, bottom};
  if (across || (down && reachesLeft)) low.x = std::min(low.x, screen.x);
  if (across || (down && reachesRight)) high.x = std::max(high.x, screen.x + screen.width);
  if (down || (across && reachesTop)) low.y = std::min(low.y, screen.y);
  if (down || (across && reachesBottom)) high.y = std::max(high.y, screen.y + screen.height);
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool hasControlBelow(const Object& object) {
  for (auto& child : object.children())
    if (liveControlOn(*child) || hasControlBelow(*child)) return true;
  return false;
}

// Scenery (hills, clouds) is no part of a control: neither is it one, nor holds one,
// nor lies in a panel that holds one (the canvas itself aside). A drawer's backing,
// beside the drawer's buttons, is not.
bool isScenery(const Object& object, const Object& canvasObject) {
  if (liveControlOn(object) || hasControlBelow(object)) return false;
  for (const Object* o = object.parent(); o && o != &canvasObject; o = o->parent())
    if (liveControlOn(*o) || hasControlBelow(*o)) return false;
  return true;
}

// Within a safe area, text shows only inside it, and so does a widget wholly outside
// it (a drawer parked past its edge) or one that crosses its edge as part of a
// control (the tab of that drawer peeking in). Bands across the safe area are
// stretched to the screen's edges, and other scenery draws on into the insets as it
// lies, so a scene is not framed in black.
void drawObject(const Object& object, const Placement& placement, const Object& canvasObject, const Rect& safe,
                const Rect& screen, Painter& painter) {
  const auto* button = object.getComponent<Button>();
  const Color tint = button ? button->tint() : Color{};
  const bool inset = !covers(safe, screen);
  const Rect rect = placement.screenRect();
  const bool parked = inset && !overlaps(rect, safe);
  const Rect bledTo = inset && !parked && placement.rotation == 0.0f ? bledRect(rect, safe, screen) : rect;
  const bool band = bledTo.width != rect.width || bledTo.height != rect.height;
  const bool shut = parked || (inset && !band && !covers(safe, rect) && !isScenery(object, canvasObject));
  const Placement bled = band ? stretchedTo(placement, bledTo) : placement;
  for (auto& component : object.components()) {
    auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (!graphic || !graphic->isActiveAndEnabled()) continue;
    const bool isText = dynamic_cast<const Text*>(graphic) != nullptr;
    const bool clipped = shut || (inset && isText);
    if (clipped) painter.pushClip(safe);
    graphic->draw(painter, band && !isText ? bled : placement, tint);
    if (clipped) painter.popClip();
  }
}

}  // namespace

Ui::Ui(Engine& engine) : engine_(engine) {
  engine.onPhase(frame::kUiControls, [this] { handleInput(); });
  engine.onPhase(frame::kUiDrawing, [this] {
    if (Renderer* renderer = engine_.findService<Renderer>(); renderer && renderer->attached()) draw(renderer->overlay());
  });
}

glm::vec2 Ui::screenSize() const {
  const Renderer* renderer = engine_.findService<Renderer>();
  return renderer ? glm::vec2(renderer->screenSize()) : glm::vec2(Renderer::kDefaultScreenSize);
}

std::vector<Canvas*> Ui::drawOrder() const {
  std::vector<Canvas*> order;
  for (auto& ref : canvases_)
    if (Canvas* canvas = ref.get(); canvas && canvas->isActiveAndEnabled() && isRootCanvas(*canvas))
      order.push_back(canvas);
  std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return order;
}

Ui::Hit Ui::hitTest(glm::vec2 point) const {
  Hit hit;
  const Placement root = rootPlacement();
  const std::vector<Canvas*> order = drawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (hitObject((*it)->object(), root, (*it)->object(), point, hit)) break;
  return hit;
}

namespace {

// The object's placement, placed down from its root canvas's object (recursion, not
// a list of the chain: this runs several times a frame).
Placement placeDown(const Object& object, const Object& rootObject, const Placement& root) {
  if (&object == &rootObject) return root;
  return placeChild(placeDown(*object.parent(), rootObject, root), object);
}

}  // namespace

std::optional<Placement> Ui::placementOf(const Object& object) const {
  if (!object.activeInHierarchy()) return std::nullopt;
  const Canvas* rootCanvas = nullptr;
  for (const Object* o = &object; o; o = o->parent())
    if (const auto* canvas = o->getComponent<Canvas>()) rootCanvas = canvas;
  if (!rootCanvas || !rootCanvas->enabled()) return std::nullopt;
  return placeDown(object, rootCanvas->object(), rootPlacement());
}

std::vector<Ui::Laid> Ui::layout() const {
  std::vector<Laid> laid;
  auto collect = [&laid](const Object& object, const Placement& placement) {
    laid.push_back({Ref<Object>(const_cast<Object*>(&object)), placement});
  };
  const Placement root = rootPlacement();
  for (Canvas* canvas : drawOrder()) walk(canvas->object(), root, collect);
  return laid;
}

void Ui::draw(Painter& painter) const {
  const Rect safe = safeArea_.within(screenSize());
  const Rect screen{0.0f, 0.0f, screenSize().x, screenSize().y};
  const Placement root = rootPlacement();
  for (Canvas* canvas : drawOrder()) {
    auto paint = [&](const Object& object, const Placement& placement) {
      drawObject(object, placement, canvas->object(), safe, screen, painter);
    };
    walk(canvas->object(), root, paint);
  }
}

void Ui::add(Canvas& canvas) { canvases_.emplace_back(&canvas); }

void Ui::remove(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& ref) { return ref == &canvas || !ref; });
}

void Ui::add(DesktopKeys& keys) { keys_.emplace_back(&keys); }

void Ui::remove(DesktopKeys& keys) {
  std::erase_if(keys_, [&keys](const Ref<DesktopKeys>& ref) { return ref == &keys || !ref; });
}

void Ui::handleInput() {
  Input& input = engine_.input();
  // Copies, kept from frame to frame: a map may switch maps on or off, and a
  // control's callback may reach the input.
  keysThisFrame_.assign(keys_.begin(), keys_.end());
  for (const Ref<DesktopKeys>& ref : keysThisFrame_)
    if (DesktopKeys* keys = ref.get()) keys->apply(input);
  touchesThisFrame_.assign(input.touches().begin(), input.touches().end());
  for (const Touch& touch : touchesThisFrame_) handleTouch(touch);
}

void Ui::handleTouch(const Touch& touch) {
  if (touch.pressed && touch.released && touch.held) {
    // The last press of this finger ended and a new one began within this frame.
    release(touch.finger, touch.position);
    press(touch.finger, touch.position);
    return;
  }
  if (touch.pressed) press(touch.finger, touch.position);
  else if (touch.held) drag(touch.finger, touch.position, touch.delta);
  if (touch.released) release(touch.finger, touch.position);
}

std::optional<PointerEvent> Ui::eventFor(const PointerControl& control, glm::vec2 position, glm::vec2 delta) const {
  const std::optional<Placement> placed = placementOf(control.object());
  if (!placed) return std::nullopt;
  PointerEvent event;
  event.position = position;
  event.delta = delta;
  event.rect = placed->screenRect();
  event.unitScale = placed->unitScale();
  return event;
}

void Ui::press(int64_t finger, glm::vec2 position) {
  PointerControl* control = hitTest(position).control.get();
  if (!control) return;
  // A control already under another finger stays with that one.
  for (const Capture& capture : captures_)
    if (capture.control == Ref<PointerControl>(control)) return;
  if (auto event = eventFor(*control, position, {})) {
    captures_.push_back({finger, Ref<PointerControl>(control)});
    control->pointerDown(*event);
  }
}

void Ui::drag(int64_t finger, glm::vec2 position, glm::vec2 delta) {
  auto capture = std::find_if(captures_.begin(), captures_.end(), [finger](const Capture& c) { return c.finger == finger; });
  if (capture == captures_.end()) return;
  PointerControl* control = capture->control.get();
  std::optional<PointerEvent> event = control && control->usable() ? eventFor(*control, position, delta) : std::nullopt;
  if (!event) {
    captures_.erase(capture);
    return;
  }
  control->pointerMove(*event);
}

void Ui::release(int64_t finger, glm::vec2 position) {
  auto capture = std::find_if(captures_.begin(), captures_.end(), [finger](const Capture& c) { return c.finger == finger; });
  if (capture == captures_.end()) return;
  PointerControl* control = capture->control.get();
  captures_.erase(capture);
  if (!control || !control->usable()) return;
  if (auto event = eventFor(*control, position, {})) {
    event->over = hitTest(position).control == Ref<PointerControl>(control);
    control->pointerUp(*event);
  }
}

}  // namespace lamplight
