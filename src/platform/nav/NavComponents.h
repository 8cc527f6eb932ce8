#pragma once

namespace lamplight {

// Adds NavMeshSurface and NavMeshAgent to the scene files' types.
void registerNavComponents();

}  // namespace lamplight
