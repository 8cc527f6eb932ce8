/*
 * Keeps one program-wide list of looks, filled by name and read by index or name; a reference
 * handed out holds only until an add makes the list grow.
 */
#include "platform/anim/RigLook.h"

#include <vector>

namespace lamplight {

namespace {

std::vector<RigLook>& looks() {
  static std::vector<RigLook> all;
  return all;
}

}  // namespace

void RigLook::add(RigLook look) {
  for (RigLook& known : looks())
    if (known.name == look.name) return void(known = std::move(look));
  looks().push_back(std::move(look));
}

const RigLook& RigLook::preset(int index) {
  static const RigLook plain{};
  const int count = presetCount();
  if (count == 0) return plain;
  // Handles negative indices: with 5 looks, -1 % 5 is -1, and (-1 + 5) % 5 gives 4.
  return looks()[static_cast<size_t>(((index % count) + count) % count)];
}

int RigLook::presetCount() { return static_cast<int>(looks().size()); }

const RigLook* RigLook::named(std::string_view name) {
  for (const RigLook& look : looks())
    if (look.name == name) return &look;
  return nullptr;
}

}  // namespace lamplight
