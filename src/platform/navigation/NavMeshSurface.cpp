#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/navigation/KeptNavMesh.h"

#include <fmt/format.h>

namespace engine {

void NavMeshSurface::awake() {
    if (!keptMesh.empty()) {
        KeptNavMesh kept = loadKeptNavMesh(keptMesh, navMeshKey(solids, keepOut, settings));
        mesh_ = std::move(kept.mesh);
        keptMeshUsed_ = mesh_ != nullptr;
        // Missing is the normal case for levels read from another folder; the
        // others mean the bake is behind the level file or the file was hurt.
        if (kept.fault == KeptMeshFault::Missing)
            world().log().debug(
                fmt::format("{}: no kept navigation mesh at {}; building it", node().path(), keptMesh.string()));
        else if (kept.fault != KeptMeshFault::None)
            world().log().info("{}: kept navigation mesh {} passed over ({}); building it", node().path(),
                               keptMesh.string(), kept.detail);
    }
    std::string error;
    if (!mesh_) mesh_ = NavMesh::build(solids, keepOut, settings, error);
    if (!mesh_) {
        world().log().error("{}: no navigation mesh: {}", node().path(), error);
        return;
    }
    active = this;
}

}  // namespace engine
