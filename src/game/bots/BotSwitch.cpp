/*
 * Turns a layer name into its index, 0 when unknown.
 */
#include "game/bots/BotSwitch.h"

#include "platform/core/Layers.h"

namespace lamplight::bots {

int layerNamed(std::string_view name) { return Layers::byName(name).value_or(0); }

}  // namespace lamplight::bots
