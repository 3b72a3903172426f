/*
 * Holds the fixed figures of each level and makes the menu texts from them. The briefing takes its
 * kill target from the table and its heading from the group name, which is worked out from the
 * level number alone.
 */
#include "content/LevelTable.h"

#include <fmt/format.h>

namespace content {

const std::array<LevelInfo, kLevelCount>& levelTable() {
    // Built on the first call and shared by later ones. Rows must stay in number order, since
    // briefingFor finds level n at index n - 1 and never checks the number field.
    static const std::array<LevelInfo, kLevelCount> table = {{
        {1, 3, {0.0f, 1.0f, 0.0f}, 0.0f},        {2, 3, {4.0f, 1.0f, -2.0f}, 30.0f},
        {3, 4, {-6.0f, 1.0f, 3.0f}, 90.0f},      {4, 4, {10.0f, 1.0f, 10.0f}, 180.0f},
        {5, 5, {-12.0f, 1.0f, -8.0f}, 45.0f},    {6, 5, {2.0f, 1.0f, 14.0f}, 270.0f},
        {7, 6, {16.0f, 1.0f, -4.0f}, 135.0f},    {8, 6, {-18.0f, 1.0f, 6.0f}, 315.0f},
        {9, 7, {8.0f, 1.0f, -16.0f}, 60.0f},     {10, 8, {0.0f, 1.0f, 20.0f}, 200.0f},
        {11, 5, {-4.0f, 1.0f, -4.0f}, 10.0f},    {12, 5, {6.0f, 1.0f, 2.0f}, 100.0f},
        {13, 6, {-10.0f, 1.0f, 12.0f}, 190.0f},  {14, 6, {14.0f, 1.0f, -10.0f}, 280.0f},
        {15, 7, {-16.0f, 1.0f, -14.0f}, 20.0f},  {16, 7, {18.0f, 1.0f, 16.0f}, 110.0f},
        {17, 8, {-20.0f, 1.0f, 4.0f}, 200.0f},   {18, 8, {22.0f, 1.0f, -6.0f}, 290.0f},
        {19, 9, {0.0f, 1.0f, -24.0f}, 30.0f},    {20, 10, {-24.0f, 1.0f, 24.0f}, 120.0f},
        {21, 6, {3.0f, 1.0f, 3.0f}, 0.0f},       {22, 6, {-7.0f, 1.0f, 9.0f}, 80.0f},
        {23, 7, {11.0f, 1.0f, -13.0f}, 160.0f},  {24, 7, {-15.0f, 1.0f, -5.0f}, 240.0f},
        {25, 8, {19.0f, 1.0f, 7.0f}, 320.0f},    {26, 8, {-21.0f, 1.0f, 17.0f}, 40.0f},
        {27, 9, {23.0f, 1.0f, -19.0f}, 120.0f},  {28, 9, {-25.0f, 1.0f, -23.0f}, 200.0f},
        {29, 10, {27.0f, 1.0f, 25.0f}, 280.0f},  {30, 12, {0.0f, 1.0f, 30.0f}, 180.0f},
    }};
    return table;
}

// Each test relies on the one before: 10 is still the first group, 11 the second, 21 the third.
// Nothing is range-checked, so 0 gives the first name and 31 the last.
const char* groupName(int level) {
    if (level <= 10) return "Elite Mission";
    if (level <= 20) return "Royale Battle";
    return "Combat Field";
}

std::string briefingFor(int level) {
    // Level 1 reads index 0. Level 0 wraps to a huge index, so at() throws std::out_of_range for
    // it as it does for 31.
    const LevelInfo& info = levelTable().at(static_cast<std::size_t>(level - 1));
    return fmt::format("{} - level {}\nTake down {} enemies.", groupName(level), level, info.killTarget);
}

}  // namespace content
