#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

namespace engine {

void NavMeshSurface::awake() {
    std::string error;
    mesh_ = NavMesh::build(solids, keepOut, settings, error);
    if (!mesh_) {
        world().log().error("{}: no navigation mesh: {}", node().path(), error);
        return;
    }
    active = this;
}

}  // namespace engine
