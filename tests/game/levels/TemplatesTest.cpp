#include "game/levels/PropKit.h"
#include "support/AssetsDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace lamplight {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every name the pattern's first group finds in the files below `root` with one of
// the extensions, with the file that names it.
std::set<std::pair<std::string, std::string>> namedIn(const fs::path& root, const std::set<std::string>& extensions,
                                                      const std::regex& pattern) {
  std::set<std::pair<std::string, std::string>> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !extensions.contains(entry.path().extension().string())) continue;
    const std::string text = readFile(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
      names.insert({(*it)[1].str(), fs::relative(entry.path(), root.parent_path()).string()});
  }
  return names;
}

bool templateExists(const std::string& name) { return fs::is_regular_file(test::assetsDir() / "prefabs" / (name + ".json")); }

TEST(Templates, EveryTemplateTheAssetsNameExists) {
  const auto named = namedIn(test::assetsDir(), {".json"}, std::regex(R"re("template"\s*:\s*"([^"]+)")re"));
  EXPECT_FALSE(named.empty());
  for (const auto& [name, file] : named) EXPECT_TRUE(templateExists(name)) << file << " names template " << name;
}

// Levels are expanded from their files by code, which names the templates of their
// hide points, bots, patrols, safe zones and props.
TEST(Templates, EveryTemplateTheCodeNamesExists) {
  const fs::path sources = fs::path(LAMPLIGHT_SOURCE_ASSETS).parent_path() / "src";
  const auto named = namedIn(sources, {".cpp", ".h"}, std::regex(R"re(\{"template",\s*"([^"]+)"\})re"));
  EXPECT_FALSE(named.empty());
  for (const auto& [name, file] : named) EXPECT_TRUE(templateExists(name)) << file << " names template " << name;
  for (const PropKind& prop : propKit()) EXPECT_TRUE(templateExists(prop.templateName)) << "prop " << prop.name;
}

}  // namespace
}  // namespace lamplight
