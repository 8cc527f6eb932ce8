/*
 * Describes only the fields inherited from the base cone, adding none.
 */
#include "game/bots/FieldOfView2.h"

#include "platform/render/RuntimeMesh.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void FieldOfView2::describe(Describer<FieldOfView2>& d) { describeBase(d); }

}  // namespace lamplight
