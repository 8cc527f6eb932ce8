#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lamplight {

// The shared furniture of every level: each kind a template of two to six primitives
// (prefabs/Prop<Name>.json), whose parts named Base... take a placed prop's colour
// darkened and those named Top... the same colour lightened.
struct PropKind {
  std::string name;          // as a level file writes it
  std::string templateName;  // the template it is built from
  float rowStep;             // metres from one to the next in a row ("fence 2 3 to 12 3")
};

const std::vector<PropKind>& propKit();
// The kind of that name, or nullptr.
const PropKind* findProp(std::string_view name);

}  // namespace lamplight
