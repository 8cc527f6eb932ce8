#include "NavFixtures.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/Nav.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace lamplight {
namespace {

namespace fs = std::filesystem;

// A throw-away cache folder, and what each fresh run (engine) makes of a level in it.
class NavDiskCache : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("lamplight-navcache-" + std::to_string(std::random_device{}()));
    fs::create_directory(folder);
    log::setLevel(spdlog::level::debug);
  }
  void TearDown() override {
    log::setLevel(spdlog::level::info);
    fs::remove_all(folder);
  }

  // One run asking for the level's mesh: whether it came from the cache, and its size.
  std::pair<bool, int> run(const NavGeometry& geometry) {
    log::Capture capture;
    Engine engine;
    Nav& nav = engine.service<Nav>();
    nav.setCacheFolder(folder);
    std::optional<NavMesh> mesh = nav.meshFor(geometry, NavBuildSettings{});
    EXPECT_TRUE(mesh);
    bool read = false;
    for (const std::string& line : capture.messages()) read = read || line.ends_with("read from the cache");
    return {read, mesh ? mesh->polygonCount() : 0};
  }
  std::vector<fs::path> files() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
    return found;
  }

  fs::path folder;
};

NavGeometry yard(float wallX) {
  NavGeometry geometry = test::floorOf(20, 20);
  test::addBlock(geometry, {wallX, 0}, {0.5f, 4}, 2);
  return geometry;
}

TEST_F(NavDiskCache, ASecondRunReadsTheMeshTheFirstBuilt) {
  const auto [firstRead, built] = run(yard(2));
  EXPECT_FALSE(firstRead);
  ASSERT_EQ(files().size(), 1u);
  const auto [secondRead, loaded] = run(yard(2));
  EXPECT_TRUE(secondRead);
  EXPECT_EQ(loaded, built);
  // Other geometry is another key: built, and kept beside the first.
  EXPECT_FALSE(run(yard(-3)).first);
  EXPECT_EQ(files().size(), 2u);
}

TEST_F(NavDiskCache, ADamagedOrForeignFileIsBuiltOverAndNeverTrusted) {
  run(yard(2));
  const fs::path file = files().at(0);
  const auto size = fs::file_size(file);
  for (const char* damage : {"truncated", "garbage", "other key"}) {
    SCOPED_TRACE(damage);
    if (std::string(damage) == "truncated") {
      fs::resize_file(file, size / 2);
    } else if (std::string(damage) == "garbage") {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a navmesh at all";
    } else {
      // Another level's file under this level's name.
      run(yard(-3));
      for (const fs::path& other : files())
        if (other != file) fs::rename(other, file);
    }
    EXPECT_FALSE(run(yard(2)).first);
    // ...and the rebuilt mesh is there for the next run.
    EXPECT_TRUE(run(yard(2)).first);
  }
}

TEST_F(NavDiskCache, AnUnwritableFolderOnlyCostsTheBuild) {
  fs::remove_all(folder);
  std::ofstream(folder) << "a file where the folder should be";
  EXPECT_FALSE(run(yard(2)).first);
  EXPECT_FALSE(run(yard(2)).first);
  fs::remove(folder);
  fs::create_directory(folder);
}

}  // namespace
}  // namespace lamplight
