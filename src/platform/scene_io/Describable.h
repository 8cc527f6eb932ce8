#pragma once

#include <string>
#include <string_view>

// What a component's header needs to declare its description; the description
// itself (Describe.h, with the JSON library) is written in the component's .cpp.
namespace lamplight {

// The name of a template (prefab) in the assets; checked when the scene loads.
struct TemplateName {
  std::string name;
};

// Names for an enumeration, found by argument-dependent lookup:
//   constexpr std::array<EnumName<MoveStates>, 3> enumNames(MoveStates) { ... }
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

template <class T>
class Describer;

}  // namespace lamplight
