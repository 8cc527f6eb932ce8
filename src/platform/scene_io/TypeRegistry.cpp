#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second.get();
}

const TypeInfo* TypeRegistry::find(const Component& component) const {
  auto found = byType_.find(std::type_index(typeid(component)));
  return found == byType_.end() ? nullptr : found->second;
}

bool callOperation(Component& component, std::string_view name, int argument, bool withArgument) {
  const TypeInfo* info = TypeRegistry::global().find(component);
  const OperationInfo* op = info ? info->operation(name) : nullptr;
  if (!op || (withArgument && !op->takesInt)) return false;
  op->call(component, argument);
  return true;
}

int callOperationOnObject(Object& object, std::string_view name) {
  int called = 0;
  // Handles, since an operation may add or remove components; the list's storage is
  // kept for the next call (animation events make several a frame), and a call made
  // from inside an operation simply makes its own.
  static thread_local std::vector<Ref<Component>> spare;
  std::vector<Ref<Component>> targets = std::move(spare);
  targets.clear();
  for (auto& c : object.components()) targets.emplace_back(c.get());
  for (auto& ref : targets)
    if (Component* c = ref.get(); c && callOperation(*c, name)) ++called;
  spare = std::move(targets);
  return called;
}

}  // namespace lamplight
