#pragma once
// The screens read from data files, once per process: scenes/NAME.json under
// the data directory for each scene in kScreenScenes.
//
// screenLibrary() reads and checks every file on first use and throws
// DataFileError for the first fault (file, node and field, what is wrong);
// the runner calls it before the store opens so a bad file stops the start.

#include "content/scenes/ScreenData.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace content {

// The scenes whose layout is a screen file.
extern const std::array<std::string_view, 6> kScreenScenes;

// Every component a screen file may add, with what it may link to.
const engine::ComponentRegistry& screenComponents();

std::filesystem::path screenFilePath(const std::filesystem::path& dataDir, std::string_view scene);
// Reads and checks one scene's file from `dataDir`.
ScreenData loadScreen(const std::filesystem::path& dataDir, std::string_view scene);

// Every screen of kScreenScenes, by scene name.
const std::map<std::string, ScreenData, std::less<>>& screenLibrary();
const ScreenData& screen(std::string_view scene);

}  // namespace content
