#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace lamplight {

class Engine;

// A scene object: name, tag, layer, active flag, transform, components and children.
// It owns its components and children; everything else refers to it by Ref<Object>.
// Create objects with Engine::createObject and remove them with Engine::destroy.
class Object : public Tracked {
 public:
  Object(Engine& engine, std::string name);
  ~Object() override;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  // 0..31; see Layers.
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Active only if it and all its parents are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // True once destroy has been asked for; the object goes at the end of the frame.
  bool destroying() const { return destroying_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  // nullptr makes it a root object.
  void setParent(Object* parent, bool worldPositionStays = true);
  Object* child(std::string_view name) const;
  // A descendant by a "/"-separated path of names.
  Object* find(std::string_view path) const;
  // "Root/Child/Grandchild", for messages.
  std::string path() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    attach(std::move(made), Component::hooksOf<T>());
    return ref;
  }
  // For the scene loader, which knows the type only at run time.
  Component& addComponent(std::unique_ptr<Component> component, uint8_t hooks);

  // The component as a T, or nullptr. A final T is told by its exact type alone,
  // several times cheaper than a cast that walks the class tree; the interface finds
  // its canvases and rect transforms this way up every widget's parents, every frame.
  template <class T>
  static T* componentAs(Component* c) {
    if constexpr (std::is_final_v<T>) return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
  }

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* typed = componentAs<T>(c.get())) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
      if (auto* typed = componentAs<T>(c.get())) found.push_back(typed);
    return found;
  }
  // Searches this object, then its descendants depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (auto& c : children_)
      if (T* found = c->getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  void collectComponentsInChildren(std::vector<T*>& into, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* typed = componentAs<T>(c.get())) into.push_back(typed);
    for (auto& c : children_) c->collectComponentsInChildren(into, includeInactive);
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    collectComponentsInChildren(found, includeInactive);
    return found;
  }
  // Searches this object, then its parents.
  template <class T>
  T* getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* found = o->getComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Lifecycle;

  void attach(std::unique_ptr<Component> component, uint8_t hooks);
  bool parentChainActive() const;

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool surviveLoads_ = false;
  // Held objects are being built by a loader: no lifecycle until released.
  bool held_ = false;
  Transform transform_;
  Object* parent_ = nullptr;  // the owner of this object, or null for a root
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
};

template <class T>
T* Component::getComponent() const {
  return object().getComponent<T>();
}

}  // namespace lamplight
