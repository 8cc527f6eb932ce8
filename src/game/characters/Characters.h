#pragma once

namespace lamplight {

// The game's characters: adds their looks to the rig (CharacterRig's `look` 0-3 the
// player's characters "Scout", "Dash", "Shadow" and "Blaze", 4-7 the bots
// "SeekerBot", "HiderBot", "HiderBot2" and "HiderBot3") and their state machine,
// the controller "Character". Called by registerAllComponents(); calling it again
// changes nothing.
void registerCharacters();

}  // namespace lamplight
