// Writes the navmesh our engine builds for the side-by-side level as JSON (shared
// vertices and polygons of vertex indices), so the peer engine walks the very same
// polygons: usage `lamplight_peer_navmesh LEVEL.json OUT.json`.

#include "PeerLevel.h"

#include "platform/nav/NavMeshSurface.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <tuple>

using namespace lamplight;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LEVEL.json OUT.json\n", argv[0]);
    return 2;
  }
  try {
    const peer::PeerLevel level = peer::loadPeerLevel(argv[1]);
    Engine engine;
    const Object& root = peer::buildPeerLevel(engine, level);
    const NavMesh* mesh = root.getComponent<NavMeshSurface>()->navMesh();
    if (!mesh) throw std::runtime_error(std::string(argv[1]) + ": the level has no walkable ground");
    nlohmann::json vertices = nlohmann::json::array();
    nlohmann::json polygons = nlohmann::json::array();
    std::map<std::tuple<float, float, float>, int> index;
    for (const std::vector<glm::vec3>& polygon : mesh->polygons()) {
      nlohmann::json corners = nlohmann::json::array();
      for (const glm::vec3& v : polygon) {
        const auto [at, added] = index.try_emplace({v.x, v.y, v.z}, static_cast<int>(vertices.size()));
        if (added) vertices.push_back({v.x, v.y, v.z});
        corners.push_back(at->second);
      }
      polygons.push_back(std::move(corners));
    }
    std::ofstream out(argv[2]);
    out << nlohmann::json{{"vertices", vertices}, {"polygons", polygons}}.dump() << '\n';
    if (!out) throw std::runtime_error(std::string(argv[2]) + ": cannot be written");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  return 0;
}
