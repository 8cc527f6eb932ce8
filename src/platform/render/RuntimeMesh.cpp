/*
 * Keeps its geometry in the renderer's mesh library under one id and changes it there in place.
 * Writers go through edit(), which creates the entry when there is none; readers go through
 * readData(), which runs the rebuild hook first. Order matters to the writers: setTriangles()
 * checks indices against the vertices already set, and recalculateNormals() works from both.
 */
#include "platform/render/RuntimeMesh.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene_io/Describe.h"

#include <algorithm>

namespace lamplight {

Renderer& RuntimeMesh::renderer() const { return engine().service<Renderer>(); }

MeshId RuntimeMesh::meshId() {
  MeshLibrary& meshes = renderer().meshes();
  if (!meshes.find(mesh_)) mesh_ = meshes.add({});
  return mesh_;
}

const MeshData& RuntimeMesh::readData() const {
  // Runs before the lookup because the hook may create or change the entry through edit(). The
  // hook stays installed, so one that calls vertices(), normals() or triangles() comes back here.
  if (rebuild_) rebuild_();
  static const MeshData empty;
  const MeshData* found = renderer().meshes().find(mesh_);
  return found ? *found : empty;
}

MeshData& RuntimeMesh::edit() { return *renderer().meshes().edit(meshId()); }

void RuntimeMesh::clear() {
  MeshData& d = edit();
  d.positions.clear();
  d.normals.clear();
  d.indices.clear();
}

void RuntimeMesh::setVertices(std::span<const glm::vec3> vertices) {
  MeshData& d = edit();
  d.positions.assign(vertices.begin(), vertices.end());
  // Keeps one normal per vertex. Added vertices get a placeholder pointing up, and existing
  // normals keep their old values until recalculateNormals().
  d.normals.resize(d.positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
  // One index out of range discards the whole list: going from 4 vertices to 3 clears it if any
  // triangle uses index 3.
  const bool fits = std::all_of(d.indices.begin(), d.indices.end(), [&](uint32_t i) { return i < d.positions.size(); });
  if (!fits) d.indices.clear();
}

void RuntimeMesh::setTriangles(std::span<const int> triangles) {
  MeshData& d = edit();
  d.indices.clear();
  const auto count = static_cast<int64_t>(d.positions.size());
  size_t dropped = 0;
  // Stops before an incomplete triple: 7 indices give triangles at 0 and 3, and the one left over
  // is counted in the warning.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= count) {
      ++dropped;
      continue;
    }
    d.indices.insert(d.indices.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
  }
  if (dropped || triangles.size() % 3)
    log::warn("mesh \"{}\" on {}: {} triangles name missing vertices, {} indices left over; dropped", meshName,
              object().path(), dropped, triangles.size() % 3);
}

void RuntimeMesh::recalculateNormals() {
  MeshData& d = edit();
  recomputeNormals(d.positions, d.indices, d.normals);
}

void RuntimeMesh::rebuildBeforeRead(std::function<void()> rebuild) { rebuild_ = std::move(rebuild); }

std::span<const glm::vec3> RuntimeMesh::vertices() const { return readData().positions; }
std::span<const glm::vec3> RuntimeMesh::normals() const { return readData().normals; }
std::span<const uint32_t> RuntimeMesh::triangles() const { return readData().indices; }

void RuntimeMesh::awake() { meshId(); }
void RuntimeMesh::onEnable() { renderer().add(*this); }
void RuntimeMesh::onDisable() { renderer().remove(*this); }

void RuntimeMesh::onDestroy() {
  renderer().meshes().remove(mesh_);
  // Resetting the id makes a later read find no entry and return the empty mesh.
  mesh_ = {};
}

void RuntimeMesh::describe(Describer<RuntimeMesh>& d) {
  d.field("color", &RuntimeMesh::color)
      .field("transparent", &RuntimeMesh::transparent)
      .field("castShadows", &RuntimeMesh::castShadows)
      .field("unlit", &RuntimeMesh::unlit)
      .field("meshName", &RuntimeMesh::meshName);
}

}  // namespace lamplight
