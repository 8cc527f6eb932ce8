#pragma once

#include "platform/scene_io/Describe.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace lamplight {

// Every component type the scene files may name. Each library registers its types in
// one function (registerPhysicsComponents …); the program and the tests call those.
class TypeRegistry {
 public:
  static TypeRegistry& global();

  // T needs `static void describe(Describer<T>&)`. Registering again is harmless.
  template <class T>
    requires std::derived_from<T, Component>
  void add(std::string name) {
    if (byName_.count(name)) return;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->create = [] { return std::make_unique<T>(); };
    info->self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    info->hooks = Component::hooksOf<T>();
    Describer<T> describer(*info);
    T::describe(describer);
    byType_[std::type_index(typeid(T))] = info.get();
    byName_.emplace(std::move(name), std::move(info));
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(const Component& component) const;
  template <class T>
  const TypeInfo* find() const {
    auto found = byType_.find(std::type_index(typeid(T)));
    return found == byType_.end() ? nullptr : found->second;
  }

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, const TypeInfo*> byType_;
};

// Calls a described operation on one component; false if it has none of that name
// (or the argument does not fit).
bool callOperation(Component& component, std::string_view name, int argument = 0, bool withArgument = false);
// Calls it on every component of the object that has it, as animation events do;
// returns how many did.
int callOperationOnObject(Object& object, std::string_view name);

}  // namespace lamplight
