#pragma once

#include "platform/scene_io/Describe.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lamplight {

// The assets folder: build.json (scene order, layer names, tags), scenes/<Name>.json
// and prefabs/<Name>.json. No path read through it may leave the folder.
class Assets {
 public:
  // Reads build.json and applies its layer names; returns an error text or "".
  std::string open(const std::filesystem::path& root);

  const std::filesystem::path& root() const { return root_; }
  const std::vector<std::string>& scenes() const { return scenes_; }
  std::optional<int> sceneIndex(std::string_view name) const;
  bool tagExists(std::string_view tag) const { return tag == "Untagged" || tags_.count(std::string(tag)) > 0; }

  static std::string sceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }
  static std::string templateFile(std::string_view name) { return "prefabs/" + std::string(name) + ".json"; }
  bool templateExists(std::string_view name) const;
  // A scene file of the folder, in the build order or not.
  bool sceneFileExists(std::string_view name) const;

  // Parses a file of the folder; throws LoadError naming the file (and the byte of a
  // syntax error). Templates are parsed once and kept.
  Json readJson(const std::string& relative) const;
  const Json& templateJson(std::string_view name) const;

  // The file's full path, or an error text when the path would leave the folder.
  std::optional<std::filesystem::path> resolve(const std::string& relative, std::string& error) const;

 private:
  std::filesystem::path root_;
  std::vector<std::string> scenes_;
  std::set<std::string> tags_;
  mutable std::map<std::string, Json, std::less<>> templates_;
};

}  // namespace lamplight
