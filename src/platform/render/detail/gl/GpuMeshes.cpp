/*
 * Keeps one GPU buffer per mesh index and uploads lazily when get() asks for a mesh.
 */
#include "platform/render/detail/gl/GpuMeshes.h"

namespace lamplight::gl {

const MeshBuffer* GpuMeshes::get(MeshId id, const MeshLibrary& meshes) {
  const MeshData* data = meshes.find(id);
  if (!data) return nullptr;
  if (id.index >= slots_.size()) slots_.resize(id.index + 1);
  Slot& slot = slots_[id.index];
  const uint64_t revision = meshes.revision(id);
  if (!slot.buffer) slot.buffer = std::make_unique<MeshBuffer>();
  // The id is compared as well as the revision, because a new mesh can take over an index; it then
  // reuses the old buffer object.
  if (slot.id != id || slot.revision != revision) {
    slot.buffer->upload(data->positions, data->normals, data->indices);
    slot.id = id;
    slot.revision = revision;
  }
  return slot.buffer.get();
}

void GpuMeshes::sweep(const MeshLibrary& meshes) {
  for (Slot& slot : slots_)
    if (slot.buffer && !meshes.find(slot.id)) slot = {};
}

}  // namespace lamplight::gl
