/*
 * Lists the networks an interstitial attempt can start with and pairs each value with its text
 * name.
 */
#pragma once

#include "platform/scene_io/Describable.h"

#include <array>

namespace lamplight {

// The network an interstitial attempt begins with.
enum class AdNetworkPriorities { Admob = 0, Kestrel = 1, chartboost = 2, facebook = 3, applovin = 4 };

// The unnamed argument only selects this overload by type; a new enumerator needs a pair here and
// a larger array size.
constexpr std::array<EnumName<AdNetworkPriorities>, 5> enumNames(AdNetworkPriorities) {
  return {{{"Admob", AdNetworkPriorities::Admob},
           {"Kestrel", AdNetworkPriorities::Kestrel},
           {"chartboost", AdNetworkPriorities::chartboost},
           {"facebook", AdNetworkPriorities::facebook},
           {"applovin", AdNetworkPriorities::applovin}}};
}

}  // namespace lamplight
