#pragma once

namespace lamplight {

// Registers the screens' components with the type registry.
void registerMenusComponents();

}  // namespace lamplight
