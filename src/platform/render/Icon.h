#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string_view>

namespace lamplight {

// The painter's built-in symbols, drawn as distance fields so they stay sharp at any
// size. Arrow points up; Play points right; Back points left.
enum class Icon {
  Lock, Coin, Play, Pause, Gear, SpeakerOn, SpeakerOff, Star, Arrow, Check, Cross,
  Home, Replay, Eye, Snowflake, Drone, Back, Bulb, Power, Grid, Shield, Bolt, Hider, Seeker,
  Count
};

std::string_view iconName(Icon icon);
std::optional<Icon> iconFromName(std::string_view name);

// Signed distance from p to the icon's outline, negative inside. The icon fills the
// square [-1, 1]^2 with y up.
float iconDistance(Icon icon, glm::vec2 p);

}  // namespace lamplight
