#include "AssetFolder.h"
#include "platform/scene_io/CheckedAssets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace lamplight {
namespace {

namespace fs = std::filesystem;

// An assets folder, a data folder and a stand-in program file, all throw-away.
class CheckedAssetsTest : public ::testing::Test {
 public:
  CheckedAssetsTest() {
    assets.write("build.json", R"({"scenes": ["Menu"]})");
    assets.write("scenes/Menu.json", R"({"objects": []})");
    assets.write("prefabs/Crate.json", R"({"name": "Crate"})");
    std::ofstream(program()) << "a program";
  }
  fs::path program() const { return data.root() / "program"; }
  CheckedAssets checked() const { return CheckedAssets(data.root() / "prefabs", assets.root(), program()); }

  test::AssetFolder assets, data;  // the data folder: its prefabs/ folder, to keep it apart
};

TEST_F(CheckedAssetsTest, APassHoldsUntilAFileOrTheProgramChanges) {
  EXPECT_FALSE(checked().passedBefore());
  checked().rememberPass();
  EXPECT_TRUE(checked().passedBefore());

  struct Change {
    const char* what;
    std::function<void(CheckedAssetsTest&)> make;
  } changes[] = {
      {"a file's contents, same size", [](auto& t) { t.assets.write("prefabs/Crate.json", R"({"name": "Crati"})"); }},
      {"its first byte", [](auto& t) { t.assets.write("prefabs/Crate.json", R"(["name": "Crati"})"); }},
      {"its last byte", [](auto& t) { t.assets.write("prefabs/Crate.json", R"(["name": "Crati"])"); }},
      {"a new file", [](auto& t) { t.assets.write("scenes/Shop.json", R"({"objects": []})"); }},
      {"a removed file", [](auto& t) { fs::remove(t.assets.root() / "scenes/Shop.json"); }},
      {"a renamed file",
       [](auto& t) { fs::rename(t.assets.root() / "prefabs/Crate.json", t.assets.root() / "prefabs/Box.json"); }},
      {"the program rebuilt",
       [](auto& t) { fs::last_write_time(t.program(), fs::last_write_time(t.program()) + std::chrono::seconds(5)); }},
  };
  for (const Change& change : changes) {
    change.make(*this);
    EXPECT_FALSE(checked().passedBefore()) << change.what;
    checked().rememberPass();
    EXPECT_TRUE(checked().passedBefore()) << change.what;
  }
}

TEST_F(CheckedAssetsTest, NoRecordOrNoWayToTakeAFingerprintMeansChecking) {
  // A data folder that cannot be written: the pass is not kept, and nothing throws.
  CheckedAssets nowhere(data.root() / "missing" / "folder", assets.root(), program());
  nowhere.rememberPass();
  EXPECT_FALSE(nowhere.passedBefore());
  // A program that cannot be found cannot vouch for anything.
  CheckedAssets noProgram(data.root() / "prefabs", assets.root(), data.root() / "gone");
  noProgram.rememberPass();
  EXPECT_FALSE(noProgram.passedBefore());
  // A damaged record.
  checked().rememberPass();
  std::ofstream(data.root() / "prefabs" / "checked-assets.txt", std::ios::app) << "x";
  EXPECT_FALSE(checked().passedBefore());
}

}  // namespace
}  // namespace lamplight
