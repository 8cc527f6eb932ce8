/*
 * Maintains the tree of scene objects and reports changes of activity, parent and components to
 * Lifecycle. The owning pointer sits in the parent's children or the engine's roots, while parent_
 * is a plain back pointer, so setParent must change both. Fields are updated before Lifecycle is
 * called, so it sees the new state.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace lamplight {

Object::Object(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
  // Components refer to their object; they go first.
  components_.clear();
  children_.clear();
}

void Object::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

bool Object::parentChainActive() const { return parent_ ? parent_->activeInHierarchy_ : true; }

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Lifecycle::refresh({this});
}

void Object::setParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Starts at parent itself, so an object cannot become its own parent either.
  for (Object* p = parent; p; p = p->parent_) {
    if (p == this) {
      log::error("cannot parent {} under its own descendant {}", path(), parent->path());
      return;
    }
  }
  // Read before the move, while the transform still hangs under the old parent.
  const glm::vec3 position = transform_.position();
  const glm::quat rotation = transform_.rotation();
  // The local unique_ptr keeps the object alive while it is in neither list.
  std::unique_ptr<Object> self = engine_.detach(*this);
  auto& siblings = parent ? parent->children_ : engine_.roots_;
  parent_ = parent;
  transform_.parentChanged();
  siblings.push_back(std::move(self));
  if (worldPositionStays) transform_.setPositionAndRotation(position, rotation);
  Lifecycle::refresh({this});
}

Object* Object::child(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// For a/b it takes child a, then b from there. An empty path gives this object, and a missing name
// ends the walk with nullptr.
Object* Object::find(std::string_view path) const {
  const Object* at = this;
  while (at && !path.empty()) {
    const auto slash = path.find('/');
    at = at->child(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

Component& Object::addComponent(std::unique_ptr<Component> component, uint8_t hooks) {
  Component& added = *component;
  attach(std::move(component), hooks);
  return added;
}

void Object::attach(std::unique_ptr<Component> component, uint8_t hooks) {
  component->object_ = this;
  component->hooks_ = hooks;
  Component& added = *component;
  components_.push_back(std::move(component));
  Lifecycle::attached(added);
}

}  // namespace lamplight
