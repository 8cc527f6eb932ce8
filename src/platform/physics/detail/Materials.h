#pragma once

namespace lamplight::detail {

// Makes Bullet take friction and bounce from the colliders' materials, per contact.
void installMaterialCombiner();

}  // namespace lamplight::detail
