#pragma once
// The include graph of a source tree, one node per unit: a header and the
// source file of the same name are one unit (ads/AdsManagers), since what the
// .cpp includes is as much a dependency of the class as what the .h does.
// Only quoted includes that name a file of the tree count.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

struct IncludeGraph {
    std::map<std::string, std::set<std::string>> uses;  // unit -> units it includes
};

// Reads every .h and .cpp under root; includes are resolved from root, then
// from the including file's folder.
IncludeGraph readIncludeGraph(const std::filesystem::path& root);

// Which subsystem a unit belongs to: classes of one subsystem may know each
// other both ways (a node and its components); between subsystems the
// includes must run one way.
using SubsystemOf = std::string (*)(const std::string& unit);

// A circle of units that passes through more than one subsystem, first unit
// repeated at the end (a -> b -> a), or empty when there is none.
std::vector<std::string> findCircleAcross(const IncludeGraph& graph, SubsystemOf subsystemOf);

}  // namespace testing_support
