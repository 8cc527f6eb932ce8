/*
 * Matches agents to the surfaces they stand on, steps the crowds, and supplies built meshes from a
 * cache. Surfaces and agents register here through weak references, and an agent without a surface
 * is tried again whenever a surface is added and on each step. Meshes are looked up by their exact
 * inputs, first in memory, then in the optional disk folder, and are built only when both fail.
 */
#include "platform/nav/Nav.h"

#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/detail/NavDiskCache.h"

#include <algorithm>
#include <limits>

namespace lamplight {
namespace {

// How far outside a mesh's bounds an agent still counts as standing on it: the mesh
// is eroded by the agent radius at walls and edges, and characters may stand a little
// above or below it.
const glm::vec3 kBoundsMargin{1.0f, 2.0f, 1.0f};
// Twice the bounds margin on each axis, so a position the margin lets in still has some reach to
// the mesh.
const glm::vec3 kStandingSearch{2.0f, 4.0f, 2.0f};
// Levels a session goes through; each mesh is some tens of kilobytes.
constexpr size_t kCachedMeshes = 16;

// Takes the running hash as a parameter, so several arrays can be chained into one value.
uint64_t fnv1a(const void* bytes, size_t size, uint64_t hash) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

// Hashes raw bytes, so equal settings must also be equal byte for byte; padding in the struct
// could make the same inputs miss.
uint64_t keyHash(const NavGeometry& geometry, const NavBuildSettings& settings) {
  uint64_t hash = 14695981039346656037ull;
  const auto& v = geometry.vertexData();
  const auto& i = geometry.indexData();
  hash = fnv1a(v.data(), v.size() * sizeof(float), hash);
  hash = fnv1a(i.data(), i.size() * sizeof(int), hash);
  const auto& solids = geometry.solids();
  hash = fnv1a(solids.data(), solids.size() * sizeof(NavGeometry::Solid), hash);
  return fnv1a(&settings, sizeof settings, hash);
}

template <class T>
void append(std::vector<uint8_t>& bytes, const T* data, size_t count) {
  const auto* p = reinterpret_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), p, p + count * sizeof(T));
}

// Everything a mesh is built from, as the bytes a cache file must hold to be used.
std::vector<uint8_t> keyBytes(const NavGeometry& geometry, const NavBuildSettings& settings) {
  std::vector<uint8_t> bytes;
  // The counts come first so that the array boundaries are part of the key; without them,
  // different splits of the same bytes would look alike.
  const uint64_t counts[] = {geometry.vertexData().size(), geometry.indexData().size(), geometry.solids().size()};
  append(bytes, counts, 3);
  append(bytes, &settings, 1);
  append(bytes, geometry.vertexData().data(), geometry.vertexData().size());
  append(bytes, geometry.indexData().data(), geometry.indexData().size());
  append(bytes, geometry.solids().data(), geometry.solids().size());
  return bytes;
}

template <class T>
void dropDead(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
}

}  // namespace

// Keeps full copies of the inputs beside the serialized mesh, so two inputs that share a hash are
// still told apart.
struct Nav::CachedMesh {
  uint64_t hash = 0;
  std::vector<float> vertices;
  std::vector<int> indices;
  std::vector<NavGeometry::Solid> solids;
  NavBuildSettings settings;
  std::vector<uint8_t> bytes;

  bool matches(uint64_t h, const NavGeometry& geometry, const NavBuildSettings& s) const {
    // The hash is compared first, which spares most mismatches the walk through the arrays.
    return hash == h && settings == s && vertices == geometry.vertexData() && indices == geometry.indexData() &&
           solids == geometry.solids();
  }
};

Nav::Nav(Engine& engine) : engine_(engine) {
  // The callback captures this, so the service has to outlive the engine's calls to the phase.
  engine.onPhase(frame::kNavigation, [this] { step(); });
}

// Defined here because destroying the members needs the complete CachedMesh and NavDiskCache
// types, which the header only declares.
Nav::~Nav() = default;

void Nav::addSurface(NavMeshSurface& surface) {
  if (std::find(surfaces_.begin(), surfaces_.end(), Ref<NavMeshSurface>(surface)) == surfaces_.end()) {
    surfaces_.emplace_back(surface);
  }
  bindWaitingAgents();
}

// The surface leaves the list before its agents leave it, so no lookup can hand it out again. The
// agents stay registered and may join another surface on the next step.
void Nav::removeSurface(NavMeshSurface& surface) {
  std::erase(surfaces_, Ref<NavMeshSurface>(surface));
  for (const Ref<NavMeshAgent>& agent : agents_) {
    if (agent && agent->surface() == &surface) agent->leave();
  }
}

void Nav::addAgent(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), Ref<NavMeshAgent>(agent)) == agents_.end()) {
    agents_.emplace_back(agent);
  }
  // An agent already on a surface keeps it, even where another one is nearer.
  if (agent.surface()) return;
  if (NavMeshSurface* surface = surfaceAt(agent.transform().position())) agent.join(*surface);
}

void Nav::removeAgent(NavMeshAgent& agent) { std::erase(agents_, Ref<NavMeshAgent>(agent)); }

NavMeshSurface* Nav::surfaceAt(const glm::vec3& position) const {
  NavMeshSurface* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Ref<NavMeshSurface>& ref : surfaces_) {
    NavMeshSurface* surface = ref.get();
    const NavMesh* mesh = surface ? surface->navMesh() : nullptr;
    if (!mesh || !mesh->bounds().contains(position, kBoundsMargin)) continue;
    const std::optional<glm::vec3> onMesh = mesh->nearestPoint(position, kStandingSearch);
    // Inside the bounds but over a hole still counts, behind any mesh that is near.
    const float distance = onMesh ? glm::distance(*onMesh, position) : std::numeric_limits<float>::max();
    // The first candidate is taken whatever its distance. After that only a strictly nearer one
    // wins, so a tie goes to the surface added earlier.
    if (!best || distance < bestDistance) {
      best = surface;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<NavMesh> Nav::meshFor(const NavGeometry& geometry, const NavBuildSettings& settings) {
  const uint64_t hash = keyHash(geometry, settings);
  const auto hit = std::find_if(cache_.begin(), cache_.end(),
                                [&](const CachedMesh& c) { return c.matches(hash, geometry, settings); });
  if (hit != cache_.end()) {
    // Moves the hit to the back as the most recently used: a hit on A turns A, B, C into B, C, A.
    // The iterator no longer points at the hit afterwards, hence back() below.
    std::rotate(hit, hit + 1, cache_.end());
    if (std::optional<NavMesh> mesh = NavMesh::deserialize(cache_.back().bytes)) return mesh;
    // An entry that can't be read back is dropped, and the search goes on as if it had missed.
    cache_.pop_back();
  }
  std::optional<NavMesh> mesh;
  std::vector<uint8_t> key;
  if (disk_) {
    key = keyBytes(geometry, settings);
    // The full key goes along with the hash, so the file can be checked against the actual inputs.
    // Bytes that don't deserialize leave the mesh empty, and it is built and written anew.
    if (auto bytes = disk_->read(hash, key)) {
      mesh = NavMesh::deserialize(*bytes);
      if (mesh) log::debug("navmesh {:016x} read from the cache", hash);
    }
  }
  const bool built = !mesh;
  if (built) mesh = NavMesh::build(geometry, settings);
  // A failed build isn't remembered; the same inputs are tried again next time.
  if (!mesh) return std::nullopt;
  std::vector<uint8_t> bytes = mesh->serialize();
  if (disk_ && built) disk_->write(hash, key, bytes);
  // The front entry is the least recently used one.
  if (cache_.size() >= kCachedMeshes) cache_.erase(cache_.begin());
  cache_.push_back({hash, geometry.vertexData(), geometry.indexData(), geometry.solids(), settings, std::move(bytes)});
  return mesh;
}

void Nav::setCacheFolder(const std::filesystem::path& folder) {
  // Affects later lookups only; meshes already held in memory stay there.
  disk_ = std::make_unique<detail::NavDiskCache>(folder);
}

// An agent turned away by a full crowd was told so when it was enabled; it waits
// quietly for room.
void Nav::bindWaitingAgents() {
  for (const Ref<NavMeshAgent>& ref : agents_) {
    NavMeshAgent* agent = ref.get();
    if (!agent || agent->surface()) continue;
    NavMeshSurface* surface = surfaceAt(agent->transform().position());
    if (surface && !surface->crowd()->full()) agent->join(*surface);
  }
}

void Nav::step() {
  // Dead references go first, because the loops below use theirs without a check.
  dropDead(agents_);
  dropDead(surfaces_);
  bindWaitingAgents();
  // All agents prepare before any crowd moves, and poses are read back only after every crowd has
  // moved, so the order of the agents doesn't decide who sees whose new position.
  for (const Ref<NavMeshAgent>& agent : agents_) agent->beforeStep();
  const float dt = engine_.clock().fixedDeltaTime();
  for (const Ref<NavMeshSurface>& surface : surfaces_) {
    NavCrowd* crowd = surface->crowd();
    // A surface may have no crowd, and an empty one has nothing to move.
    if (crowd && crowd->agentCount() > 0) crowd->update(dt);
  }
  for (const Ref<NavMeshAgent>& agent : agents_) agent->afterStep();
}

}  // namespace lamplight
