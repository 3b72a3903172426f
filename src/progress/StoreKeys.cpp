/*
 * Builds the stored names that depend on a level or a control, such as "FireX" and "Customized1"
 * for the family {"Fire", 1}.
 */
#include "progress/StoreKeys.h"

#include <fmt/format.h>

namespace keys {

bool hasLevelKey(int n) { return (n >= 12 && n <= 20) || (n >= 22 && n <= 30); }

// Does not check n: 11 would give "level11", a key that hasLevelKey() rules out.
std::string levelKey(int n) { return fmt::format("level{}", n); }

std::string layoutX(const LayoutFamily& f) { return fmt::format("{}X", f.word); }
std::string layoutY(const LayoutFamily& f) { return fmt::format("{}Y", f.word); }
std::string layoutZ(const LayoutFamily& f) { return fmt::format("{}Z", f.word); }
std::string layoutFlag(const LayoutFamily& f) { return fmt::format("Customized{}", f.number); }
std::string layoutSize(const LayoutFamily& f) { return fmt::format("{}Size", f.word); }
std::string layoutOpacity(const LayoutFamily& f) { return fmt::format("{}Opacity", f.word); }

}  // namespace keys
