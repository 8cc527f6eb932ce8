#pragma once

#include "platform/core/Color.h"

#include <string>
#include <string_view>

namespace lamplight {

// What sits on the head; each reads differently from behind, where a third-person
// camera mostly sees a character.
enum class Headwear { ShortHair, Cap, Hood, SpikyHair, Beanie };

// How one character looks: colours and proportions of the shared rig.
struct RigLook {
  std::string name;
  Color skin;
  Color hair;
  Color shirt;
  Color trousers;
  Color shoes;
  Color accent;  // cap, backpack, badge
  Headwear headwear = Headwear::ShortHair;
  bool backpack = false;
  float height = 1.0f;    // uniform scale of the whole rig
  float build = 1.0f;     // width of body and limbs
  float headSize = 1.0f;

  // The game adds its looks at start (see game/characters); a look added again by
  // name replaces the earlier one and keeps its index.
  static void add(RigLook look);
  // The looks by index in the order they were added; out-of-range indices wrap, and
  // with none added every character wears the plain default look.
  static const RigLook& preset(int index);
  static int presetCount();
  // A preset by name, or null.
  static const RigLook* named(std::string_view name);
};

}  // namespace lamplight
