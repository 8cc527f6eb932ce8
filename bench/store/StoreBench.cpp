#include "game/progress/Preferences.h"
#include "platform/store/Store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace lamplight {
namespace {

// On the real file system beside the other temp files, so fsync costs what it costs.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lamplight-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~BenchDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// What the game pays when the player buys something or finishes a level.
void PreferencesChange(benchmark::State& state) {
  BenchDir dir;
  Preferences::useStore(std::make_shared<Store>(dir.path()));
  Preferences& record = Preferences::Instance();
  int coins = 0;
  for (auto _ : state) record.setCoins(++coins);
  if (!record.saved()) state.SkipWithError("the save did not reach the file");
  Preferences::useStore(nullptr);
}
BENCHMARK(PreferencesChange)->Unit(benchmark::kMicrosecond);

// Start-up: open, inspect and load a store holding a full save.
void StoreOpen(benchmark::State& state) {
  BenchDir dir;
  Preferences::useStore(std::make_shared<Store>(dir.path()));
  Preferences::Instance().setCoins(1);
  Preferences::useStore(nullptr);
  for (auto _ : state) {
    Store store(dir.path());
    benchmark::DoNotOptimize(store.get("coins", 0));
  }
}
BENCHMARK(StoreOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lamplight
