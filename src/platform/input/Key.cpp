/*
 * Maps keys to names and back through one table indexed by the enum's value.
 */
#include "platform/input/Key.h"

#include <array>

namespace lamplight {
namespace {

// Names must stand in the order of Key: a swapped pair compiles but misnames both keys.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "None", "Escape", "Space", "Tab", "Return", "Backspace",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

std::string_view keyName(Key key) {
  // Key::Count and values beyond it read as "None".
  auto index = static_cast<size_t>(key);
  return index < kNames.size() ? kNames[index] : "None";
}

std::optional<Key> keyFromName(std::string_view name) {
  // Starts past index 0, so "None" gives nullopt just as an unknown name does. Case matters.
  for (size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace lamplight
