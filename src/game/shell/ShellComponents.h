#pragma once

namespace lamplight {

// Registers the shared screen components with the type registry.
void registerShellComponents();

}  // namespace lamplight
