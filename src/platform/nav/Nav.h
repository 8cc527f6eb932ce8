#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace lamplight {

class NavMeshAgent;
class NavMeshSurface;

namespace detail {
class NavDiskCache;
}

// The navigation service: the enabled surfaces and agents, stepped once per fixed step
// after physics. Each step moves every agent standing on a surface along that
// surface's crowd and writes its pose back to its transform; an enabled agent that
// stands on no surface joins one as soon as a surface around it is enabled.
class Nav : public Service {
 public:
  explicit Nav(Engine& engine);
  ~Nav() override;

  // Surfaces and agents announce themselves while enabled.
  void addSurface(NavMeshSurface& surface);
  void removeSurface(NavMeshSurface& surface);
  void addAgent(NavMeshAgent& agent);
  void removeAgent(NavMeshAgent& agent);

  // The enabled surface an agent at `position` stands on: among those whose bounds
  // hold it, the one whose mesh passes nearest; nullptr when none does.
  NavMeshSurface* surfaceAt(const glm::vec3& position) const;

  // Built meshes by the geometry and settings they came from, so a level activated
  // again (or reloaded for a replay) loads its mesh instead of building it anew; with
  // a cache folder, also across runs.
  std::optional<NavMesh> meshFor(const NavGeometry& geometry, const NavBuildSettings& settings);
  // Where built meshes are kept between runs (an existing folder); none by default.
  void setCacheFolder(const std::filesystem::path& folder);

  int surfaceCount() const { return static_cast<int>(surfaces_.size()); }
  int agentCount() const { return static_cast<int>(agents_.size()); }

 private:
  struct CachedMesh;

  void step();
  void bindWaitingAgents();

  Engine& engine_;
  std::vector<Ref<NavMeshSurface>> surfaces_;
  std::vector<Ref<NavMeshAgent>> agents_;
  std::vector<CachedMesh> cache_;  // most recently used last
  std::unique_ptr<detail::NavDiskCache> disk_;
};

}  // namespace lamplight
