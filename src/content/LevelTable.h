#pragma once
// What the menus say about the thirty levels: the group a level belongs to
// (1-10 Elite Mission, 11-20 Royale Battle, 21-30 Combat Field) and its
// briefing, from the level files.

#include "content/levels/LevelLibrary.h"

#include <string>

namespace content {

// The group a level belongs to, as the menus name it.
const char* groupName(int level);
// The briefing of a level, shown before it starts: group, number and title,
// then the orders its file gives.
std::string briefingFor(int level);

}  // namespace content
