#pragma once

#include <filesystem>
#include <string>

namespace lamplight {

// Remembers, in the data folder, that an assets folder passed the start-up check of
// every scene and level with this very program. The check's answer depends on
// nothing else, so a launch that finds the same fingerprint (every file's name, size
// and contents, and the program's size and time) may skip it; any change, or a
// missing or unreadable record, means checking again.
//
//   CheckedAssets checked(dataDir, assets.root(), programPath);
//   if (!checked.passedBefore()) { if (auto problem = checkAll(); ...) return 2; checked.rememberPass(); }
class CheckedAssets {
 public:
  CheckedAssets(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
                const std::filesystem::path& program);

  bool passedBefore() const;
  // Best effort: a data folder that cannot be written only costs the next check.
  void rememberPass() const;

 private:
  std::filesystem::path record_;
  std::string fingerprint_;  // empty when it could not be taken: always check
};

}  // namespace lamplight
