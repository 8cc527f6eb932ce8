/*
 * Gives a test its own folder on disk, with scenes/ and prefabs/ ready to fill, and deletes the
 * whole tree when the object is destroyed.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace lamplight::test {

// A throw-away assets folder in the system temp directory.
class AssetFolder {
 public:
  AssetFolder() {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("lamplight-assets-" + std::to_string(seed()));
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "prefabs");
  }
  ~AssetFolder() { std::filesystem::remove_all(root_); }
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  void write(const std::string& relative, const std::string& text) const {
    // Replaces any earlier text of the file. The stream makes no directories, so `relative` must
    // lie in one that exists.
    std::ofstream(root_ / relative) << text;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace lamplight::test
