#pragma once

#include <string_view>

namespace lamplight::bots {

// The layer by its build-settings name, or Default when the project has none.
int layerNamed(std::string_view name);

}  // namespace lamplight::bots
