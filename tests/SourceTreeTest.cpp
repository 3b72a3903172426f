/*
 * Guards the include structure of the source tree: no chain of includes may leave a subsystem and
 * come back to it. One test runs the circle finder over the real sources; the other runs it over
 * small trees written to disk, with known answers. Both use subsystemOf() to decide which units
 * belong together, so includes inside one subsystem do not count as a circle.
 */
#include "support/IncludeGraph.h"
#include "support/TestEngine.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using testing_support::findCircleAcross;
using testing_support::readIncludeGraph;

namespace {

// The game's folders are subsystems (content/ with its levels/ and weapons/
// data is one); under platform/ each folder is one.
std::string subsystemOf(const std::string& unit) {
    const auto first = unit.find('/');
    // A unit with no folder gets the empty name, so all such units share one subsystem.
    if (first == std::string::npos) return {};
    if (unit.substr(0, first) != "platform") return unit.substr(0, first);
    // For "platform/core/Node" the search starts after the first slash and finds the second,
    // giving "platform/core". Without a second slash the whole unit name is returned.
    return unit.substr(0, unit.find('/', first + 1));
}

// An empty list gives an empty string, which is how a TreeCase states that no circle is expected.
std::string joined(const std::vector<std::string>& units) { return fmt::format("{}", fmt::join(units, " -> ")); }

TEST(SourceTreeTest, IncludesBetweenSubsystemsRunOneWay) {
    const auto circle = findCircleAcross(readIncludeGraph(FPS_SOURCE_DIR), subsystemOf);
    EXPECT_TRUE(circle.empty()) << "include circle: " << joined(circle);
}

struct TreeCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;  // path, contents
    std::string circle;                                      // expected, " -> " joined; empty for none
};

TEST(SourceTreeTest, CircleFinderOnSmallTrees) {
    const std::vector<TreeCase> cases = {
        {"a chain of headers",
         {{"a/A.h", "#include \"b/B.h\"\n"}, {"b/B.h", "#include \"c/C.h\"\n"}, {"c/C.h", ""}},
         ""},
        {"a source file including its own header", {{"a/A.h", ""}, {"a/A.cpp", "#include \"a/A.h\"\n"}}, ""},
        {"two classes whose sources include each other's headers",
         {{"a/A.h", ""},
          {"a/A.cpp", "#include \"b/B.h\"\n"},
          {"b/B.h", ""},
          {"b/B.cpp", "  #  include \"a/A.h\" // x\n"}},
         "a/A -> b/B -> a/A"},
        {"two classes of one folder that know each other",
         {{"a/A.h", "#include \"a/B.h\"\n"}, {"a/B.cpp", "#include \"a/A.h\"\n"}},
         ""},
        {"a folder and its data subfolders",
         {{"a/A.cpp", "#include \"a/data/File.h\"\n"}, {"a/data/File.cpp", "#include \"a/A.h\"\n"}, {"a/A.h", ""}},
         ""},
        {"two engine folders",
         {{"platform/core/Node.cpp", "#include \"platform/store/Store.h\"\n"},
          {"platform/store/Store.cpp", "#include \"platform/core/Node.h\"\n"},
          {"platform/core/Node.h", ""},
          {"platform/store/Store.h", ""}},
         "platform/core/Node -> platform/store/Store -> platform/core/Node"},
        {"three headers in a ring",
         {{"a/A.h", "#include \"b/B.h\"\n"}, {"b/B.h", "#include \"c/C.h\"\n"}, {"c/C.h", "#include \"a/A.h\"\n"}},
         "a/A -> b/B -> c/C -> a/A"},
        {"a ring through a class of one folder, included by its own name",
         {{"a/A.h", "#include \"Helper.h\"\n"}, {"a/Helper.h", "#include \"b/B.h\"\n"}, {"b/B.h", "#include \"a/A.h\"\n"}},
         "a/Helper -> b/B -> a/A -> a/Helper"},
        {"system, unknown and commented-out includes",
         {{"a/A.h", "#include <vector>\n#include \"missing/Gone.h\"\n// #include \"b/B.h\"\n"},
          {"b/B.h", "#include \"a/A.h\"\n"}},
         ""},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir tree;
        for (const auto& [path, text] : c.files) {
            // An ofstream does not create missing folders, and its failure to open would go
            // unnoticed here.
            fs::create_directories((tree.path() / path).parent_path());
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the graph is read.
            std::ofstream(tree.path() / path) << text;
        }
        EXPECT_EQ(joined(findCircleAcross(readIncludeGraph(tree.path()), subsystemOf)), c.circle);
    }
}

}  // namespace
