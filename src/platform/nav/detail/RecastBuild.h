#pragma once

// Private to the navigation service: voxelises geometry into one Detour tile.

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/detail/MeshData.h"

#include <optional>

namespace lamplight::nav {

std::optional<TileData> buildTile(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace lamplight::nav
