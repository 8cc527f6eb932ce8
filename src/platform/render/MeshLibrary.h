#pragma once

#include "platform/core/SlotMap.h"
#include "platform/render/Ids.h"
#include "platform/render/MeshData.h"

#include <cstdint>

namespace lamplight {

// Every mesh the renderer can draw, on the CPU. Meshes are addressed by id so that
// components never hold GPU objects; the GL side mirrors an entry whenever its
// revision changes, and headless runs keep just this table.
class MeshLibrary {
 public:
  MeshId add(MeshData data);
  void remove(MeshId id);

  const MeshData* find(MeshId id) const;
  // Writable data; counts as a change, so the GPU copy is refreshed before the next
  // draw and the bounds are measured again.
  MeshData* edit(MeshId id);
  // Grows with every edit; 0 for an id that names nothing.
  uint64_t revision(MeshId id) const;
  Bounds bounds(MeshId id) const;

 private:
  struct Entry {
    MeshData data;
    uint64_t revision = 1;
    mutable Bounds bounds;
    mutable uint64_t boundsRevision = 0;
  };
  SlotMap<MeshId, Entry> entries_;
};

}  // namespace lamplight
