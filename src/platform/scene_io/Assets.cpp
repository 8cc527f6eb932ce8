/*
 * Opens an assets folder and answers questions about what is in it. It starts with open, which
 * fixes the root and reads the scene order, tags and layer names from build.json; the other calls
 * rely on that root. File lookups go through resolve, which turns a relative path into a full one
 * and refuses those that end up outside. Failures while reading travel as LoadError, which open
 * turns into a returned text. Parsed templates stay cached until the next open.
 */
#include "platform/scene_io/Assets.h"

#include "platform/core/TextFile.h"
#include "platform/scene_io/JsonText.h"

namespace lamplight {
namespace fs = std::filesystem;
namespace {

// Far above any scene the game ships; keeps a stray huge file from filling memory.
constexpr size_t kMaxAssetBytes = 64u << 20;

// Scene and template names become file names: plain names only.
bool isPlainName(std::string_view name) {
  // Both kinds of slash are refused on every platform, so a name is valid or not wherever the game
  // runs.
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name)
    if (ch == '/' || ch == '\\' || ch == '\0') return false;
  return true;
}

// Compares whole path components, so /game/assets2 is not taken to be inside /game/assets, as a
// plain text prefix would be. Both paths have to be canonical already.
bool isInside(const fs::path& file, const fs::path& root) {
  auto f = file.begin(), r = root.begin();
  for (; r != root.end(); ++r, ++f)
    if (f == file.end() || *f != *r) return false;
  return true;
}

}  // namespace

std::optional<fs::path> Assets::resolve(const std::string& relative, std::string& error) const {
  const fs::path asked(relative);
  std::error_code ec;
  // Resolves ".." and symbolic links before the check, and accepts a file that does not exist, so
  // a missing file is reported later as unreadable and not as leaving the folder.
  const fs::path full = fs::weakly_canonical(root_ / asked, ec);
  if (asked.is_absolute() || ec || !isInside(full, root_)) {
    error = relative + ": path leaves the assets folder " + root_.string();
    return std::nullopt;
  }
  return full;
}

Json Assets::readJson(const std::string& relative) const {
  std::string error;
  auto full = resolve(relative, error);
  if (!full) throw LoadError(error);
  std::string problem;
  auto text = readTextFile(*full, kMaxAssetBytes, problem);
  if (!text) throw LoadError(relative + ": cannot read file " + full->string() + " (" + problem + ")");
  return parseJsonText(*text, relative);
}

std::string Assets::open(const fs::path& root) {
  std::error_code ec;
  root_ = fs::weakly_canonical(root, ec);
  if (ec || !fs::is_directory(root_)) return root.string() + ": not an assets folder";
  scenes_.clear();
  tags_.clear();
  templates_.clear();
  try {
    const Json build = readJson("build.json");
    ReadContext context("build.json", nullptr);
    if (!build.is_object()) context.fail("expected an object");
    for (auto& [key, value] : build.items()) {
      auto scope = context.at(key);
      if (key == "scenes") readField(value, scenes_, context);
      else if (key == "tags") {
        std::vector<std::string> tags;
        readField(value, tags, context);
        tags_.insert(tags.begin(), tags.end());
      } else if (key == "layers") {
        if (!value.is_object()) context.fail("expected an object of layer number to name");
        // Layer names live in Layers, not in this object, so earlier ones are dropped before the
        // new ones are set.
        Layers::resetNames();
        for (auto& [number, name] : value.items()) {
          auto layerScope = context.at(number);
          // Text that is no number, or too large for an int, makes stoi throw; the layer then
          // stays -1 and fails the range check below.
          int layer = -1;
          try {
            layer = std::stoi(number);
          } catch (...) {
          }
          // Turning the number back into text catches what stoi lets through: "07" and "7x" both
          // parse as 7, but neither equals "7".
          if (layer < 6 || layer >= Layers::kCount || std::to_string(layer) != number)
            context.fail("layer numbers 6 to 31 are free for the game");
          std::string text;
          readField(name, text, context);
          Layers::setName(layer, text);
        }
      } else {
        context.fail("unknown setting \"" + key + "\"");
      }
    }
    for (size_t i = 0; i < scenes_.size(); ++i) {
      auto scope = context.at("scenes");
      auto item = context.at(i);
      if (!isPlainName(scenes_[i])) context.fail("scene names are plain names, not paths: \"" + scenes_[i] + "\"");
    }
    if (scenes_.empty()) context.fail("no scenes in the build order");
  } catch (const LoadError& e) {
    return e.what();
  }
  return "";
}

// The index is the position in the build order; a name listed twice gives the first.
std::optional<int> Assets::sceneIndex(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

bool Assets::templateExists(std::string_view name) const {
  // Scenes name the same templates over and over: one already read is known.
  if (templates_.find(name) != templates_.end()) return true;
  if (!isPlainName(name)) return false;
  std::string error;
  // Only looks for the file without parsing it, so a template with broken JSON still exists here
  // and throws once templateJson reads it.
  auto full = resolve(templateFile(name), error);
  return full && fs::is_regular_file(*full);
}

bool Assets::sceneFileExists(std::string_view name) const {
  if (!isPlainName(name)) return false;
  std::string error;
  auto full = resolve(sceneFile(name), error);
  return full && fs::is_regular_file(*full);
}

const Json& Assets::templateJson(std::string_view name) const {
  auto cached = templates_.find(name);
  if (cached != templates_.end()) return cached->second;
  if (!isPlainName(name)) throw LoadError("template names are plain names, not paths: \"" + std::string(name) + "\"");
  // A file that fails to read throws before anything is stored, so the next call tries again. Map
  // entries do not move, so the returned reference holds until open clears the cache.
  return templates_.emplace(std::string(name), readJson(templateFile(name))).first->second;
}

}  // namespace lamplight
