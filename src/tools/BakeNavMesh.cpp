// fps-bake-navmesh LEVEL_FILE OUT_FILE: builds the level's navigation mesh and
// keeps it where the game loads it at level start. The build runs it for
// every file under data/levels whenever the file (or this tool) changes.

#include "content/levels/LevelFile.h"
#include "content/levels/LevelNavigation.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: fps-bake-navmesh LEVEL_FILE OUT_FILE\n");
        return 2;
    }
    const std::filesystem::path out = argv[2];
    try {
        const content::LevelData level = content::readLevelFile(argv[1]);
        std::filesystem::create_directories(out.parent_path());
        std::string error;
        if (!content::bakeLevelNavMesh(level, out, error)) {
            fmt::print(stderr, "fps-bake-navmesh: {}: {}\n", argv[1], error);
            return 1;
        }
    } catch (const std::exception& e) {
        fmt::print(stderr, "fps-bake-navmesh: {}\n", e.what());
        return 1;
    }
    return 0;
}
