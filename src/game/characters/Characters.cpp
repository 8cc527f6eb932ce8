/*
 * Holds the table of character looks and registers it, along with the shared state machine, under
 * the names and numbers that the rest of the game uses. The table is built once, on first use, and
 * registration walks it from front to back.
 */
#include "game/characters/Characters.h"

#include "game/characters/CharacterController.h"
#include "platform/anim/AnimatorControllers.h"
#include "platform/anim/RigLook.h"

#include <array>

namespace lamplight {

namespace {

// Spells out the order of the values in the table below. Six colours follow one another, so a
// swapped pair compiles and shows up only on screen.
RigLook look(std::string name, Color skin, Color hair, Color shirt, Color trousers, Color shoes, Color accent,
             Headwear headwear, bool backpack, float height, float build, float headSize) {
  return {std::move(name), skin, hair, shirt, trousers, shoes, accent, headwear, backpack, height, build, headSize};
}

// A look's position is its number, so new looks belong at the end: one inserted at the front would
// make number 4 "Blaze" instead of "SeekerBot". The array size has to grow with the table, here
// and in the return type.
const std::array<RigLook, 8>& looks() {
  static const std::array<RigLook, 8> all{
      look("Scout", Color::rgb(232, 184, 148), Color::rgb(92, 58, 33), Color::rgb(58, 123, 213), Color::rgb(44, 62, 102),
           Color::rgb(240, 240, 240), Color::rgb(220, 60, 50), Headwear::ShortHair, true, 1.0f, 1.0f, 1.0f),
      look("Dash", Color::rgb(245, 205, 175), Color::rgb(150, 90, 40), Color::rgb(60, 179, 113), Color::rgb(85, 85, 95),
           Color::rgb(255, 140, 0), Color::rgb(255, 140, 0), Headwear::Cap, false, 0.95f, 0.92f, 1.05f),
      look("Shadow", Color::rgb(140, 95, 65), Color::rgb(30, 25, 30), Color::rgb(107, 63, 160), Color::rgb(35, 35, 45),
           Color::rgb(235, 235, 235), Color::rgb(107, 63, 160), Headwear::Hood, false, 1.05f, 1.05f, 1.0f),
      look("Blaze", Color::rgb(250, 220, 200), Color::rgb(255, 205, 40), Color::rgb(214, 58, 58), Color::rgb(240, 236, 225),
           Color::rgb(40, 40, 40), Color::rgb(255, 205, 40), Headwear::SpikyHair, false, 1.0f, 1.1f, 1.1f),
      look("SeekerBot", Color::rgb(225, 175, 140), Color::rgb(20, 20, 20), Color::rgb(38, 44, 70), Color::rgb(25, 28, 40),
           Color::rgb(20, 20, 20), Color::rgb(230, 40, 40), Headwear::Beanie, false, 1.1f, 1.15f, 1.0f),
      look("HiderBot", Color::rgb(238, 196, 160), Color::rgb(45, 35, 30), Color::rgb(0, 168, 168), Color::rgb(250, 200, 60),
           Color::rgb(250, 250, 250), Color::rgb(250, 200, 60), Headwear::ShortHair, false, 0.95f, 1.0f, 1.05f),
      look("HiderBot2", Color::rgb(200, 150, 110), Color::rgb(230, 120, 40), Color::rgb(255, 120, 170), Color::rgb(70, 90, 160),
           Color::rgb(255, 255, 255), Color::rgb(255, 120, 170), Headwear::Cap, false, 0.9f, 0.95f, 1.08f),
      look("HiderBot3", Color::rgb(120, 80, 55), Color::rgb(20, 20, 25), Color::rgb(150, 210, 40), Color::rgb(60, 60, 70),
           Color::rgb(240, 90, 40), Color::rgb(150, 210, 40), Headwear::Beanie, true, 0.95f, 1.05f, 1.05f),
  };
  return all;
}

}  // namespace

void registerCharacters() {
  // Adding in table order is what gives each look its number. Inside the loop the variable hides
  // the helper function of the same name.
  for (const RigLook& look : looks()) RigLook::add(look);
  // The name is copied because a string_view does not turn into a std::string by itself.
  addAnimatorController(std::string(kCharacterController), makeCharacterController());
}

}  // namespace lamplight
