/*
 * Reads the quoted includes of a source tree into a graph and looks for an include circle that
 * crosses from one subsystem to another. The search first sorts units into strongly connected
 * groups. An edge inside a group whose two ends belong to different subsystems is then closed with
 * the shortest way back, found breadth first. The result starts and ends with the same unit, or is
 * empty if there is no such circle.
 */
#include "support/IncludeGraph.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace testing_support {

namespace {

std::string unitOf(const fs::path& file, const fs::path& root) {
    return fs::relative(file, root).replace_extension().generic_string();
}

bool isSource(const fs::path& file) { return file.extension() == ".h" || file.extension() == ".cpp"; }

}  // namespace

IncludeGraph readIncludeGraph(const fs::path& tree) {
    // Included files are made canonical below, so the root must be as well, or a symlink in its
    // path would give one file two names.
    const fs::path root = fs::canonical(tree);
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    IncludeGraph graph;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !isSource(entry.path())) continue;
        const std::string unit = unitOf(entry.path(), root);
        // Creates the entry even for a file without includes; shortestWay looks units up with at()
        // and would throw on a missing one.
        auto& uses = graph.uses[unit];
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, includeLine)) continue;
            // The tree root is tried before the including file's own folder, and the first match
            // wins.
            for (const fs::path& candidate : {root / match[1].str(), entry.path().parent_path() / match[1].str()}) {
                if (!fs::is_regular_file(candidate) || !isSource(candidate)) continue;
                std::string used = unitOf(fs::canonical(candidate), root);
                // A .cpp that includes its own header would point at itself, so that edge is left
                // out.
                if (used != unit) uses.insert(std::move(used));
                break;
            }
        }
    }
    return graph;
}

namespace {

// Tarjan's strongly connected components: units on a common circle share an id.
std::map<std::string, int> circleGroups(const IncludeGraph& graph) {
    std::map<std::string, int> order;
    std::map<std::string, int> lowest;
    std::map<std::string, int> group;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int next = 0;
    int groups = 0;
    // A lambda cannot name itself, so it receives itself as the first argument in order to
    // recurse.
    auto visit = [&](auto& self, const std::string& unit) -> void {
        order[unit] = lowest[unit] = next++;
        stack.push_back(unit);
        onStack.insert(unit);
        if (auto it = graph.uses.find(unit); it != graph.uses.end()) {
            for (const std::string& used : it->second) {
                if (!order.contains(used)) {
                    self(self, used);
                    lowest[unit] = std::min(lowest[unit], lowest[used]);
                } else if (onStack.contains(used)) {
                    // A unit already off the stack belongs to a finished group and must not lower
                    // this value.
                    lowest[unit] = std::min(lowest[unit], order[used]);
                }
            }
        }
        // Not the first unit of its group, so it stays on the stack. With a and b including each
        // other, a gets 0 and b gets 1 but reaches 0; b returns here, and a then pops both into
        // one group.
        if (lowest[unit] != order[unit]) return;
        for (std::string member; member != unit;) {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            group[member] = groups;
        }
        ++groups;
    };
    for (const auto& entry : graph.uses)
        if (!order.contains(entry.first)) visit(visit, entry.first);
    return group;
}

// The shortest way from `from` to `to` through units of one group, both ends included.
std::vector<std::string> shortestWay(const IncludeGraph& graph, const std::map<std::string, int>& group,
                                     const std::string& from, const std::string& to) {
    // Doubles as the visited set; the start maps to itself.
    std::map<std::string, std::string> cameFrom{{from, from}};
    std::deque<std::string> open{from};
    while (!open.empty()) {
        const std::string unit = open.front();
        open.pop_front();
        if (unit == to) break;
        for (const std::string& used : graph.uses.at(unit)) {
            if (group.at(used) != group.at(from) || cameFrom.contains(used)) continue;
            cameFrom[used] = unit;
            open.push_back(used);
        }
    }
    // Walks back from the target, so the target must be reachable, as it is between two units of
    // one group.
    std::vector<std::string> way{to};
    while (way.back() != from) way.push_back(cameFrom.at(way.back()));
    std::reverse(way.begin(), way.end());
    return way;
}

}  // namespace

// An edge within a group lies on some circle. If a includes b and b includes a, the way from b to
// a is b, a, and the result is a, b, a.
std::vector<std::string> findCircleAcross(const IncludeGraph& graph, SubsystemOf subsystemOf) {
    const auto group = circleGroups(graph);
    for (const auto& [unit, uses] : graph.uses) {
        for (const std::string& used : uses) {
            if (group.at(unit) != group.at(used) || subsystemOf(unit) == subsystemOf(used)) continue;
            // An include between subsystems on a circle: close it the short way back.
            std::vector<std::string> circle{unit};
            for (std::string& u : shortestWay(graph, group, used, unit)) circle.push_back(std::move(u));
            return circle;
        }
    }
    return {};
}

}  // namespace testing_support
