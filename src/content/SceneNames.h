#pragma once
// The build list: scene names in build order. Index 1 is where the gate leads.

#include <array>
#include <string_view>

namespace content {

inline constexpr std::string_view kGate = "Gate";
inline constexpr std::string_view kSplash = "Splash";
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kLevelSelection = "LevelSelection";
inline constexpr std::string_view kLoadingScene = "LoadingScene";
inline constexpr std::string_view kGamePlay = "GamePlay";

inline constexpr std::array<std::string_view, 6> kBuildList = {kGate,           kSplash,       kMainMenu,
                                                               kLevelSelection, kLoadingScene, kGamePlay};

}  // namespace content
