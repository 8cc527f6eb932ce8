#pragma once

#include "platform/render/Ids.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/detail/gl/MeshBuffer.h"

#include <memory>
#include <vector>

namespace lamplight::gl {

// The GPU copies of the mesh table's entries, refreshed when an entry's revision
// moves on and released once the entry is gone.
class GpuMeshes {
 public:
  // The buffer for `id`, uploaded first if it changed; nullptr if the id names nothing.
  const MeshBuffer* get(MeshId id, const MeshLibrary& meshes);
  // Frees the copies of removed entries.
  void sweep(const MeshLibrary& meshes);

 private:
  struct Slot {
    MeshId id;
    uint64_t revision = 0;
    std::unique_ptr<MeshBuffer> buffer;
  };
  std::vector<Slot> slots_;  // by id index
};

}  // namespace lamplight::gl
