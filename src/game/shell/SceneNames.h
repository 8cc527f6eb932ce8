#pragma once

#include <array>
#include <string_view>

namespace lamplight::scenes {

// Every scene the game loads by name. Code names scenes only through these, so one
// test can hold the list against the build order.
inline constexpr std::string_view kSplash = "Splash";
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kLevelSelection = "LevelSelection";
inline constexpr std::string_view kCharacterSelection = "CharacterSelection";
inline constexpr std::string_view kLoadingScene = "LoadingScene";
inline constexpr std::string_view kTutorialScene = "TutorialScene";
inline constexpr std::string_view kGamePlay = "GamePlay";

inline constexpr std::array<std::string_view, 7> kAll = {
    kSplash, kMainMenu, kLevelSelection, kCharacterSelection, kLoadingScene, kTutorialScene, kGamePlay};

}  // namespace lamplight::scenes
