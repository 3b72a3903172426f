#pragma once
// A component that records every hook it receives, in order, into a shared journal.

#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"

#include <string>
#include <vector>

namespace testing_support {

using Journal = std::vector<std::string>;

class Probe : public engine::Copyable<Probe> {
public:
    // Fixed steps depend on accumulated time; journal them only where a test asks.
    Probe(Journal& journal, std::string label, bool noteFixedSteps = false)
        : journal_(&journal), label_(std::move(label)), noteFixed_(noteFixedSteps) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override {
        if (noteFixed_) note("fixedUpdate");
    }
    void update() override { note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onBackground(bool away) override { note(away ? "away" : "back"); }

    void note(const std::string& what) { journal_->push_back(label_ + "." + what); }

private:
    Journal* journal_;
    std::string label_;
    bool noteFixed_;
};

}  // namespace testing_support
