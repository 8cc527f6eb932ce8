#pragma once

#include <optional>
#include <string_view>

namespace lamplight {

// Keys by their game-facing names ("Escape" is the phone's back key).
enum class Key {
  None, Escape, Space, Tab, Return, Backspace,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  UpArrow, DownArrow, LeftArrow, RightArrow, LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

}  // namespace lamplight
