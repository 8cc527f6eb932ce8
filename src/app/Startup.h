#pragma once

#include "app/Options.h"

#include <filesystem>
#include <optional>
#include <string>

namespace lamplight {

class Engine;
class Window;

// The assets folder: the one given, else the installed one, else the source tree's.
std::filesystem::path findAssets(const Options& options, const char* argv0);
// The data folder: the one given, else the platform's preference folder.
std::optional<std::filesystem::path> findDataDir(const Options& options);

// Everything before the first frame: saved progress and the --set values, then the
// assets and the first scene. Returns an exit code when the run ends here.
std::optional<int> prepareProgress(const Options& options, const std::filesystem::path& dataDir);
// The engine's services as the options ask (analytics, ad sandbox, navmesh cache,
// sound, renderer, safe area, autopilot, script); `window` may be null (headless).
std::optional<int> prepareServices(Engine& engine, const Options& options, const std::filesystem::path& dataDir,
                                   Window* window);
// The running program's file (the start-up check is remembered for it alone).
std::filesystem::path programFile(const char* argv0);
std::optional<int> prepareScenes(Engine& engine, const Options& options, const std::filesystem::path& assets,
                                 const std::filesystem::path& dataDir, const std::filesystem::path& program);

}  // namespace lamplight
