/*
 * Keeps meshes in a slot map and pairs each with a revision that edit() raises; bounds() measures
 * again only when that revision differs from the one it last measured at.
 */
#include "platform/render/MeshLibrary.h"

namespace lamplight {

// Revision 1 against a bounds revision of 0 makes the first bounds() call measure.
MeshId MeshLibrary::add(MeshData data) { return entries_.insert({std::move(data), 1, {}, 0}); }

void MeshLibrary::remove(MeshId id) { entries_.remove(id); }

const MeshData* MeshLibrary::find(MeshId id) const {
  const Entry* entry = entries_.find(id);
  return entry ? &entry->data : nullptr;
}

MeshData* MeshLibrary::edit(MeshId id) {
  Entry* entry = entries_.find(id);
  if (!entry) return nullptr;
  // The revision rises when the pointer is handed out, not when data is written, so call edit()
  // again for each round of changes.
  ++entry->revision;
  return &entry->data;
}

uint64_t MeshLibrary::revision(MeshId id) const {
  const Entry* entry = entries_.find(id);
  return entry ? entry->revision : 0;
}

Bounds MeshLibrary::bounds(MeshId id) const {
  const Entry* entry = entries_.find(id);
  if (!entry) return {};
  if (entry->boundsRevision != entry->revision) {
    entry->bounds = boundsOf(entry->data.positions);
    entry->boundsRevision = entry->revision;
  }
  return entry->bounds;
}

}  // namespace lamplight
