#pragma once
// NavMeshSurface: a level's navigation mesh as a component on its root.
// The content fills in the boxes; the mesh is made on awake (when the level
// is first switched on, so only the level played pays for it) and lives as
// long as the node: loaded from `keptMesh` when that file holds the mesh of
// these very boxes and settings (KeptNavMesh.h), built otherwise. A kept
// file that is stale or damaged is logged and passed over. A build that
// fails is a content error, logged with the node's path; mesh() is then null.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMesh.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class NavMeshSurface : public Component {
public:
    std::vector<NavBox> solids;   // world boxes, the ground among them
    std::vector<NavBox> keepOut;  // world boxes nobody walks into
    NavSettings settings;
    std::filesystem::path keptMesh;  // empty: always build

    void awake() override;

    const NavMesh* mesh() const { return mesh_.get(); }
    // Whether mesh() came from `keptMesh` rather than a build.
    bool keptMeshUsed() const { return keptMeshUsed_; }
    // The surface of the active level, if one is built.
    static inline Ref<NavMeshSurface> active{"NavMeshSurface.active"};
    // That surface's mesh; null without an active level or when its build failed.
    static const NavMesh* activeMesh() { return active ? active->mesh() : nullptr; }

private:
    std::unique_ptr<NavMesh> mesh_;
    bool keptMeshUsed_ = false;
};

}  // namespace engine
