// Reads a .glb into a Model. The container is checked here before the glTF
// library sees it, the library is given no file system (a data file must not
// make the game read other files), and every accessor is checked against its
// buffer before a byte of it is read.

#include "platform/render/Model.h"

#define GLM_ENABLE_EXPERIMENTAL  // glm::decompose

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

namespace engine::render {

namespace {

constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kGlbVersion = 2;
constexpr std::uint32_t kChunkJson = 0x4E4F534A;
constexpr std::uint32_t kChunkBin = 0x004E4942;
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;

// Every refusal is thrown as one of these and turned into ModelLoad::error.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Leaves by exception from any depth, so code after a failed check can rely on the check having
// passed. loadModel catches it.
template <typename... Args>
[[noreturn]] void refuse(fmt::format_string<Args...> f, Args&&... args) {
    throw Refusal(fmt::format(f, std::forward<Args>(args)...));
}

// Copied rather than cast, because the bytes need not be aligned for a 32-bit read. The caller
// makes sure four bytes are there.
std::uint32_t readU32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;  // glb is little-endian, as every target of ours
}

// Steps from chunk to chunk and requires them to fill the file exactly. A 120-byte file with one
// 100-byte chunk goes from 12 to 12 + 8 + 100 = 120 and ends there. Chunks after the second may be
// of any type, but their lengths are still checked.
void checkContainer(std::span<const std::uint8_t> glb) {
    if (glb.size() < kHeaderBytes) refuse("{} bytes is too short for a glb header", glb.size());
    if (readU32(glb.data()) != kGlbMagic) refuse("not a glb file (wrong magic)");
    if (const auto v = readU32(glb.data() + 4); v != kGlbVersion) refuse("glb version {}, only 2 is read", v);
    if (const auto length = readU32(glb.data() + 8); length != glb.size())
        refuse("the header says {} bytes, the file has {}", length, glb.size());
    std::size_t at = kHeaderBytes;
    for (int chunk = 0; at < glb.size(); ++chunk) {
        if (glb.size() - at < kChunkHeaderBytes) refuse("chunk {} is cut off in its header", chunk);
        const std::uint32_t length = readU32(glb.data() + at);
        const std::uint32_t type = readU32(glb.data() + at + 4);
        // Compared by subtraction, so a huge length cannot overflow. The check above guarantees
        // the eight header bytes, which keeps the subtraction from going below zero, and `at`
        // therefore never passes the end.
        if (glb.size() - at - kChunkHeaderBytes < length)
            refuse("chunk {} says {} bytes, only {} follow", chunk, length, glb.size() - at - kChunkHeaderBytes);
        if (chunk == 0 && type != kChunkJson) refuse("the first chunk is not JSON");
        if (chunk == 1 && type != kChunkBin) refuse("the second chunk is not binary data");
        at += kChunkHeaderBytes + length;
    }
    // True only when the loop did not run, that is, for a file that is a bare header.
    if (at == kHeaderBytes) refuse("no JSON chunk");
}

// No file is ever opened on a data file's behalf: external buffers and images are refused.
tinygltf::FsCallbacks noFiles() {
    tinygltf::FsCallbacks fs{};
    fs.FileExists = [](const std::string&, void*) { return false; };
    fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
    fs.ReadWholeFile = [](std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
        // Text added here comes back through the parser's error string and ends up in
        // ModelLoad::error, so the user sees which file was asked for.
        if (err) *err += fmt::format("external file \"{}\" refused: a model must be one self-contained glb\n", path);
        return false;
    };
    fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; };
    fs.user_data = nullptr;
    return fs;
}

// Textures are not used: the palette is the materials' base colours.
bool ignoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Reports success without decoding anything, so an embedded texture does not fail the load.
    return true;
}

// A checked window onto one accessor's elements.
struct Elements {
    // Points into the parsed glTF's buffer and does not own it, so an Elements must not outlive
    // that model.
    const std::uint8_t* data = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    // Neither index is checked here: the caller keeps element below count and c below components.
    // Normalised integers map to 0..1, so a byte of 255 gives 1.0 and 128 about 0.502. Values are
    // copied out because a stride may leave them unaligned.
    float component(std::size_t element, int c) const {
        const std::uint8_t* p = data + element * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p + 4 * c, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
                const float v = p[c];
                return normalized ? v / 255.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p + 2 * c, 2);
                return normalized ? v / 65535.0f : static_cast<float>(v);
            }
            default: return 0.0f;
        }
    }
    // Reads whole numbers without passing through float, which could not hold large 32-bit indices
    // exactly. The default case is the 32-bit one; the caller admits just the three unsigned
    // types.
    std::uint32_t index(std::size_t element) const {
        const std::uint8_t* p = data + element * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            default: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
        }
    }
};

// Follows accessor, buffer view and buffer, checking each index before using it, and hands back a
// window whose `count` elements all lie inside the view. `what` opens each message, so a refusal
// names the data it concerns.
struct Reader {
    const tinygltf::Model& gltf;

    // `types` lists the element types accepted, `componentTypes` the component types.
    Elements elements(int accessorIndex, const std::string& what, std::initializer_list<int> types,
                      std::initializer_list<int> componentTypes) const {
        if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= gltf.accessors.size())
            refuse("{}: no accessor {}", what, accessorIndex);
        const tinygltf::Accessor& a = gltf.accessors[static_cast<std::size_t>(accessorIndex)];
        if (a.sparse.isSparse) refuse("{}: sparse accessors are not read", what);
        if (std::find(types.begin(), types.end(), a.type) == types.end()) refuse("{}: wrong element type", what);
        if (std::find(componentTypes.begin(), componentTypes.end(), a.componentType) == componentTypes.end())
            refuse("{}: wrong component type {}", what, a.componentType);
        // Besides refusing empty data, this keeps `a.count - 1` below from wrapping round to a
        // huge number, and lets callers take the last element without asking.
        if (a.count == 0) refuse("{}: no elements", what);
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= gltf.bufferViews.size())
            refuse("{}: no buffer view {}", what, a.bufferView);
        const tinygltf::BufferView& v = gltf.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= gltf.buffers.size())
            refuse("{}: no buffer {}", what, v.buffer);
        const auto& bytes = gltf.buffers[static_cast<std::size_t>(v.buffer)].data;
        // The offset is tested first, so the subtraction after it cannot wrap.
        if (v.byteOffset > bytes.size() || v.byteLength > bytes.size() - v.byteOffset)
            refuse("{}: buffer view runs past its buffer", what);
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        const int componentBytes = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        const std::size_t elementBytes = static_cast<std::size_t>(components) * static_cast<std::size_t>(componentBytes);
        // A stride of zero means the elements are tightly packed.
        const std::size_t stride = v.byteStride ? v.byteStride : elementBytes;
        // Also keeps the stride above zero for the division below. Example for that check: a
        // 100-byte view, offset 4, 12-byte elements, stride 16 gives (100 - 4 - 12) / 16 = 5, so
        // six elements fit, the last ending at byte 96; a seventh would end at 112.
        if (stride < elementBytes) refuse("{}: stride {} under the element's {} bytes", what, stride, elementBytes);
        // The last element must end inside the view; checked without overflow.
        if (a.byteOffset > v.byteLength || elementBytes > v.byteLength - a.byteOffset ||
            a.count - 1 > (v.byteLength - a.byteOffset - elementBytes) / stride)
            refuse("{}: {} elements run past their buffer view", what, a.count);
        return {bytes.data() + v.byteOffset + a.byteOffset, stride, a.count, a.componentType, components, a.normalized};
    }
};

constexpr auto kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;
constexpr auto kU8 = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
constexpr auto kU16 = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
constexpr auto kU32 = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;

// A node's own transform relative to its parent. A full matrix takes precedence over the separate
// parts; a part the file leaves out keeps JointTransform's default.
JointTransform localTransform(const tinygltf::Node& n) {
    JointTransform t;
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        // glTF and glm both store matrices column by column, so the sixteen numbers copy straight
        // across.
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
        glm::vec3 skew;
        glm::vec4 perspective;
        // Skew and perspective are required outputs of decompose and are dropped: a JointTransform
        // is filled with scale, rotation and translation alone.
        if (!glm::decompose(m, t.scale, t.rotation, t.translation, skew, perspective))
            refuse("node \"{}\": its matrix is not a transform", n.name);
        return t;
    }
    if (n.translation.size() == 3)
        t.translation = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                         static_cast<float>(n.translation[2])};
    // glTF writes a quaternion as x, y, z, w while glm's constructor takes w first, hence index 3
    // in front.
    if (n.rotation.size() == 4)
        t.rotation = glm::normalize(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                              static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3)
        t.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])};
    return t;
}

// Converts one parsed glTF into `out`, which is left half filled if a step refuses. Three
// numberings of the same joint meet here: the glTF node index, the slot in the skin's joint list,
// which vertices use, and the index in the rig. jointOfNode_ and slotToJoint_ translate the first
// two into the third.
class Builder {
public:
    Builder(const tinygltf::Model& gltf, Model& out) : gltf_(gltf), read_{gltf}, out_(out) {}

    // The order matters: buildRig needs the parents and global transforms from linkNodes; meshes
    // need the slot table from buildRig; points and clips look joints up by node. The rig is moved
    // out after the clips are in it, so nothing may add to rig_ later. Meant to be called once.
    void build() {
        linkNodes();
        buildRig();
        for (std::size_t i = 0; i < gltf_.nodes.size(); ++i)
            if (gltf_.nodes[i].mesh >= 0) addMeshNode(static_cast<int>(i));
        // Having an index implies having a vertex, since indices are checked against the vertex
        // count, so front() below is valid.
        if (out_.indices.empty()) refuse("no triangles");
        addPoints();
        addClips();
        out_.rig = std::make_shared<const Rig>(std::move(rig_));
        out_.boundsMin = out_.boundsMax = out_.vertices.front().position;
        for (const ModelVertex& v : out_.vertices) {
            out_.boundsMin = glm::min(out_.boundsMin, v.position);
            out_.boundsMax = glm::max(out_.boundsMax, v.position);
        }
    }

private:
    // glTF lists children; the rest of the builder walks upwards, so the links are turned round
    // here, with -1 for a root. Global transforms come last because computing them relies on the
    // hierarchy being free of cycles.
    void linkNodes() {
        const std::size_t n = gltf_.nodes.size();
        parent_.assign(n, -1);
        for (std::size_t i = 0; i < n; ++i)
            for (int c : gltf_.nodes[i].children) {
                if (c < 0 || static_cast<std::size_t>(c) >= n) refuse("node {} has no child {}", i, c);
                // A node listed twice is caught whether by two parents or by the same one.
                if (parent_[static_cast<std::size_t>(c)] != -1 || static_cast<std::size_t>(c) == i)
                    refuse("node {} has more than one parent", c);
                parent_[static_cast<std::size_t>(c)] = static_cast<int>(i);
            }
        // A cycle leaves nodes whose chain of parents never reaches a root.
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t steps = 0;
            // A chain without a cycle has at most n - 1 steps. With three nodes where 1 and 2 are
            // each other's parent, the count reaches 4 and the file is refused; without this the
            // upward walks elsewhere would not end.
            for (int p = parent_[i]; p != -1; p = parent_[static_cast<std::size_t>(p)])
                if (++steps > n) refuse("the node hierarchy has a cycle");
        }
        global_.resize(n);
        for (std::size_t i = 0; i < n; ++i) global_[i] = globalOf(static_cast<int>(i));
    }

    // Each ancestor is multiplied on the left, so a point goes through the node's own transform
    // first and the root's last.
    glm::mat4 globalOf(int node) const {
        glm::mat4 m = localTransform(gltf_.nodes[static_cast<std::size_t>(node)]).matrix();
        for (int p = parent_[static_cast<std::size_t>(node)]; p != -1; p = parent_[static_cast<std::size_t>(p)])
            m = localTransform(gltf_.nodes[static_cast<std::size_t>(p)]).matrix() * m;
        return m;
    }

    // Starts at the parent, so a joint does not find itself. Nodes that are not joints are stepped
    // over. Gives -1 when no joint is above, as for any node of a model without a skin, where
    // jointOfNode_ stays empty.
    int nearestJointAbove(int node) const {
        for (int p = parent_[static_cast<std::size_t>(node)]; p != -1; p = parent_[static_cast<std::size_t>(p)])
            if (auto it = jointOfNode_.find(p); it != jointOfNode_.end()) return it->second;
        return -1;
    }

    // Without a skin the rig is a single identity joint and jointOfNode_ stays empty, which makes
    // addClips refuse any animation channel. With one, the joints are put in an order where each
    // parent precedes its children, whatever order the file lists them in.
    void buildRig() {
        if (gltf_.skins.size() > 1) refuse("{} skins; a model has at most one", gltf_.skins.size());
        if (gltf_.skins.empty()) {
            rig_.joints.push_back(Joint{"root", -1, {}, glm::mat4(1.0f)});
            return;
        }
        out_.skinned = true;
        const tinygltf::Skin& skin = gltf_.skins.front();
        if (skin.joints.empty()) refuse("the skin has no joints");
        if (skin.joints.size() > static_cast<std::size_t>(kMaxJoints))
            refuse("{} joints, at most {} are drawn", skin.joints.size(), kMaxJoints);
        std::map<int, int> skinSlot;  // node -> index in skin.joints
        for (std::size_t i = 0; i < skin.joints.size(); ++i) {
            const int node = skin.joints[i];
            if (node < 0 || static_cast<std::size_t>(node) >= gltf_.nodes.size()) refuse("skin joint {} is no node", i);
            // A node in two slots would have two rig joints, and the node-to-joint map could hold
            // just one.
            if (!skinSlot.emplace(node, static_cast<int>(i)).second) refuse("node {} is a joint twice", node);
        }
        // Identity is what glTF prescribes when the skin gives no inverse bind matrices.
        std::vector<glm::mat4> inverseBinds(skin.joints.size(), glm::mat4(1.0f));
        if (skin.inverseBindMatrices >= 0) {
            const Elements e = read_.elements(skin.inverseBindMatrices, "inverse bind matrices",
                                              {TINYGLTF_TYPE_MAT4}, {kFloat});
            if (e.count != skin.joints.size()) refuse("{} inverse bind matrices for {} joints", e.count, skin.joints.size());
            for (std::size_t j = 0; j < e.count; ++j)
                for (int c = 0; c < 16; ++c) glm::value_ptr(inverseBinds[j])[c] = e.component(j, c);
        }
        // Parents first: a joint is placed once the joint above it is.
        std::vector<int> order;
        // Passes repeat until all are placed. For slots arm, hand, root, with hand under arm under
        // root, the first pass places root; the second places arm and then hand. That gives order
        // {2, 0, 1} and so slotToJoint_ {1, 2, 0}: vertices naming slot 0, the arm, get rig joint
        // 1.
        std::vector<bool> placed(skin.joints.size(), false);
        while (order.size() < skin.joints.size()) {
            const std::size_t before = order.size();
            for (std::size_t i = 0; i < skin.joints.size(); ++i) {
                if (placed[i]) continue;
                int above = -1;
                // Ends at the first joint met, so plain nodes lying between two joints do not hide
                // the relation.
                for (int p = parent_[static_cast<std::size_t>(skin.joints[i])]; p != -1 && above == -1;
                     p = parent_[static_cast<std::size_t>(p)])
                    if (auto it = skinSlot.find(p); it != skinSlot.end()) above = it->second;
                if (above != -1 && !placed[static_cast<std::size_t>(above)]) continue;
                placed[i] = true;
                order.push_back(static_cast<int>(i));
            }
            // A pass that places nothing would repeat forever, so it is refused.
            if (order.size() == before) refuse("the joints' hierarchy cannot be ordered");
        }
        slotToJoint_.assign(skin.joints.size(), 0);
        for (std::size_t k = 0; k < order.size(); ++k) slotToJoint_[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
        for (int slot : order) {
            const int node = skin.joints[static_cast<std::size_t>(slot)];
            const tinygltf::Node& n = gltf_.nodes[static_cast<std::size_t>(node)];
            Joint j;
            j.name = n.name.empty() ? fmt::format("joint{}", slot) : n.name;
            j.inverseBind = inverseBinds[static_cast<std::size_t>(slot)];
            // Works because the order is parents first: the joint above is already in
            // jointOfNode_, and so j.parent is lower than this joint's own index.
            j.parent = nearestJointAbove(node);
            if (j.parent == -1) {
                // A root joint carries whatever is above it.
                glm::vec3 skew;
                glm::vec4 perspective;
                // The global transform is used here, so an armature node that scales or turns the
                // whole skeleton is kept although it is not a joint itself.
                if (!glm::decompose(global_[static_cast<std::size_t>(node)], j.rest.scale, j.rest.rotation,
                                    j.rest.translation, skew, perspective))
                    refuse("joint \"{}\": not a transform", j.name);
            } else {
                j.rest = localTransform(n);
            }
            // Taken before the push_back, so the size is the index this joint is about to get.
            jointOfNode_.emplace(node, static_cast<int>(rig_.joints.size()));
            rig_.joints.push_back(std::move(j));
        }
    }

    // Appends the node's mesh to the shared vertex and index lists, one primitive after another. A
    // mesh used by several nodes is added once for each of them. All attributes are checked
    // against the position count before the vertex loop reads them side by side.
    void addMeshNode(int nodeIndex) {
        const tinygltf::Node& node = gltf_.nodes[static_cast<std::size_t>(nodeIndex)];
        if (static_cast<std::size_t>(node.mesh) >= gltf_.meshes.size()) refuse("node \"{}\": no mesh {}", node.name, node.mesh);
        // A model has at most one skin, so a skinned node's skin index can only be 0.
        if (out_.skinned && node.skin != 0) refuse("mesh node \"{}\" is not skinned in a skinned model", node.name);
        if (!out_.skinned && node.skin >= 0) refuse("mesh node \"{}\": no skin {}", node.name, node.skin);
        // glTF ignores the mesh node's own transform when it is skinned, as the joints place the
        // vertices; applying it too would move them twice. Unskinned vertices are baked into model
        // space here.
        const glm::mat4 place = out_.skinned ? glm::mat4(1.0f) : global_[static_cast<std::size_t>(nodeIndex)];
        // Under uneven scaling normals do not follow the positions: a scale of 2 along x has to
        // halve a normal's x for it to stay at right angles to the surface.
        const glm::mat3 turnNormal = glm::inverseTranspose(glm::mat3(place));
        const tinygltf::Mesh& mesh = gltf_.meshes[static_cast<std::size_t>(node.mesh)];
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            const tinygltf::Primitive& prim = mesh.primitives[p];
            const std::string what = fmt::format("mesh \"{}\" primitive {}", mesh.name, p);
            // A mode of -1 is one the file did not set, and glTF's default is triangles.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) refuse("{}: not triangles", what);
            auto attr = [&](const char* key) {
                auto it = prim.attributes.find(key);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            if (attr("POSITION") < 0) refuse("{}: no positions", what);
            if (attr("NORMAL") < 0) refuse("{}: no normals", what);
            const Elements pos = read_.elements(attr("POSITION"), what + " positions", {TINYGLTF_TYPE_VEC3}, {kFloat});
            const Elements nor = read_.elements(attr("NORMAL"), what + " normals", {TINYGLTF_TYPE_VEC3}, {kFloat});
            if (nor.count != pos.count) refuse("{}: {} normals for {} positions", what, nor.count, pos.count);
            std::optional<Elements> col, jnt, wgt;
            if (attr("COLOR_0") >= 0) {
                col = read_.elements(attr("COLOR_0"), what + " colours", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4},
                                     {kFloat, kU8, kU16});
                // Without the flag component() would return 0 to 255, or up to 65535, where a
                // colour factor of 0 to 1 is needed.
                if (col->componentType != kFloat && !col->normalized) refuse("{}: colours must be normalised", what);
                if (col->count != pos.count) refuse("{}: {} colours for {} positions", what, col->count, pos.count);
            }
            if (out_.skinned) {
                if (attr("JOINTS_0") < 0 || attr("WEIGHTS_0") < 0) refuse("{}: skinned without joints and weights", what);
                jnt = read_.elements(attr("JOINTS_0"), what + " joints", {TINYGLTF_TYPE_VEC4}, {kU8, kU16});
                wgt = read_.elements(attr("WEIGHTS_0"), what + " weights", {TINYGLTF_TYPE_VEC4}, {kFloat, kU8, kU16});
                if (wgt->componentType != kFloat && !wgt->normalized) refuse("{}: weights must be normalised", what);
                if (jnt->count != pos.count || wgt->count != pos.count)
                    refuse("{}: joints or weights do not match the {} positions", what, pos.count);
            }
            // Stays white without a material, so vertex colours then show unchanged. Otherwise the
            // two multiply: a base red of 0.5 with a vertex byte of 128 gives about 0.25.
            glm::vec4 base{1.0f};
            if (prim.material >= 0) {
                if (static_cast<std::size_t>(prim.material) >= gltf_.materials.size()) refuse("{}: no material {}", what, prim.material);
                const auto& f = gltf_.materials[static_cast<std::size_t>(prim.material)].pbrMetallicRoughness.baseColorFactor;
                if (f.size() == 4) base = {f[0], f[1], f[2], f[3]};
            }
            // Indices are 32 bits wide, so the merged list must stay small enough for `first` plus
            // a local index not to wrap.
            if (out_.vertices.size() + pos.count > std::numeric_limits<std::uint32_t>::max())
                refuse("{}: too many vertices", what);
            // The file's indices count from the start of each primitive. If 100 vertices are
            // already there, its vertex 3 becomes 103 in the merged list.
            const auto first = static_cast<std::uint32_t>(out_.vertices.size());
            for (std::size_t i = 0; i < pos.count; ++i) {
                ModelVertex v;
                v.position = glm::vec3(place * glm::vec4(pos.component(i, 0), pos.component(i, 1), pos.component(i, 2), 1.0f));
                const glm::vec3 n{nor.component(i, 0), nor.component(i, 1), nor.component(i, 2)};
                // Normalising a zero-length normal would divide by zero and give NaN, so up is
                // used in its place.
                v.normal = glm::length(n) > 0.0f ? glm::normalize(turnNormal * n) : glm::vec3(0.0f, 1.0f, 0.0f);
                v.color = base;
                if (col) v.color *= glm::vec4(col->component(i, 0), col->component(i, 1), col->component(i, 2),
                                             col->components == 4 ? col->component(i, 3) : 1.0f);
                if (out_.skinned) {
                    float sum = 0.0f;
                    for (int k = 0; k < kMaxJointInfluences; ++k) {
                        const auto slot = static_cast<std::size_t>(jnt->component(i, k));
                        const float w = wgt->component(i, k);
                        // Written as a negated comparison so that NaN, for which every comparison
                        // is false, is refused as well. The sum below is tested the same way.
                        if (!(w >= 0.0f)) refuse("{}: vertex {} has a negative weight", what, i);
                        // The slot matters only when its weight does: files may leave anything in
                        // influences of weight zero, and those are pointed at joint 0. Rig indices
                        // fit the byte because buildRig admits at most kMaxJoints.
                        if (w > 0.0f && slot >= slotToJoint_.size())
                            refuse("{}: vertex {} names joint {} of {}", what, i, slot, slotToJoint_.size());
                        v.joints[static_cast<std::size_t>(k)] =
                            w > 0.0f ? static_cast<std::uint8_t>(slotToJoint_[slot]) : 0;
                        v.weights[k] = w;
                        sum += w;
                    }
                    if (!(sum > 0.0f)) refuse("{}: vertex {} has no weight", what, i);
                    // Makes the weights add up to 1, so a vertex is not shrunk or stretched by the
                    // blend: 0.5 and 0.25 become about 0.667 and 0.333.
                    v.weights /= sum;
                }
                out_.vertices.push_back(v);
            }
            if (prim.indices >= 0) {
                const Elements idx = read_.elements(prim.indices, what + " indices", {TINYGLTF_TYPE_SCALAR}, {kU8, kU16, kU32});
                if (idx.count % 3 != 0) refuse("{}: {} indices do not make triangles", what, idx.count);
                for (std::size_t i = 0; i < idx.count; ++i) {
                    const std::uint32_t k = idx.index(i);
                    // Tested before the offset is added; afterwards an index past this primitive
                    // could land on the vertices of another.
                    if (k >= pos.count) refuse("{}: index {} past the {} vertices", what, k, pos.count);
                    out_.indices.push_back(first + k);
                }
            } else {
                // Without indices, each run of three vertices is a triangle, so plain counting
                // indices are written and the model stays indexed throughout.
                if (pos.count % 3 != 0) refuse("{}: {} vertices do not make triangles", what, pos.count);
                for (std::size_t i = 0; i < pos.count; ++i) out_.indices.push_back(first + static_cast<std::uint32_t>(i));
            }
        }
    }

    // Keeps named nodes that are neither meshes nor joints. In a skinned model one with no joint
    // above it is passed over, since no pose would move it; in an unskinned model all of them
    // count, on joint 0.
    void addPoints() {
        for (std::size_t i = 0; i < gltf_.nodes.size(); ++i) {
            const int node = static_cast<int>(i);
            const tinygltf::Node& n = gltf_.nodes[i];
            if (n.mesh >= 0 || n.name.empty() || jointOfNode_.count(node)) continue;
            const int joint = out_.skinned ? nearestJointAbove(node) : 0;
            if (joint < 0) continue;
            // The chain from the joint's node down to the point.
            glm::mat4 offset = localTransform(n).matrix();
            // Stops short of the joint, whose own transform comes from the pose. For a muzzle
            // under a plain grip node under the hand joint, the offset is grip times muzzle.
            for (int p = parent_[i]; p != -1 && !jointOfNode_.count(p); p = parent_[static_cast<std::size_t>(p)])
                offset = localTransform(gltf_.nodes[static_cast<std::size_t>(p)]).matrix() * offset;
            // No joint ends the chain here, so the offset runs from the model's space, which
            // global_ already holds.
            if (!out_.skinned) offset = global_[i];
            out_.points.push_back({n.name, joint, offset});
        }
    }

    // Turns each animation into a clip whose channels name rig joints instead of nodes. One bad
    // channel refuses the whole model, not just its clip.
    void addClips() {
        for (std::size_t a = 0; a < gltf_.animations.size(); ++a) {
            const tinygltf::Animation& anim = gltf_.animations[a];
            SkeletalClip clip;
            clip.name = anim.name.empty() ? fmt::format("clip{}", a) : anim.name;
            for (const tinygltf::AnimationChannel& ch : anim.channels) {
                const std::string what = fmt::format("clip \"{}\"", clip.name);
                auto joint = jointOfNode_.find(ch.target_node);
                if (joint == jointOfNode_.end()) refuse("{}: animates node {}, which is no joint", what, ch.target_node);
                ClipChannel out;
                out.joint = joint->second;
                if (ch.target_path == "translation") out.path = ChannelPath::Translation;
                else if (ch.target_path == "rotation") out.path = ChannelPath::Rotation;
                else if (ch.target_path == "scale") out.path = ChannelPath::Scale;
                else refuse("{}: \"{}\" is not animated here", what, ch.target_path);
                if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= anim.samplers.size())
                    refuse("{}: no sampler {}", what, ch.sampler);
                const tinygltf::AnimationSampler& s = anim.samplers[static_cast<std::size_t>(ch.sampler)];
                // For cubic splines the value of each key is kept and its tangents are dropped;
                // `step` stays false for them.
                const bool cubic = s.interpolation == "CUBICSPLINE";
                out.step = s.interpolation == "STEP";
                const Elements in = read_.elements(s.input, what + " times", {TINYGLTF_TYPE_SCALAR}, {kFloat});
                const bool rotation = out.path == ChannelPath::Rotation;
                const Elements val = read_.elements(s.output, what + " values",
                                                    {rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, {kFloat});
                const std::size_t perKey = cubic ? 3 : 1;  // in-tangent, value, out-tangent
                // Division and remainder together demand an exact match: four cubic keys need 12
                // values, and 13 also divide to 4 but leave 1 over.
                if (val.count / perKey != in.count || val.count % perKey != 0)
                    refuse("{}: {} values for {} times", what, val.count, in.count);
                for (std::size_t k = 0; k < in.count; ++k) {
                    const float t = in.component(k, 0);
                    // Equal neighbouring times pass; a negative time, a step backwards or NaN does
                    // not.
                    if (!(t >= 0.0f) || (k > 0 && !(t >= out.times.back()))) refuse("{}: times are not ascending", what);
                    out.times.push_back(t);
                    // In a cubic sampler key 2 starts at element 6 and its value is element 7,
                    // after the in-tangent.
                    const std::size_t e = k * perKey + (cubic ? 1 : 0);
                    glm::vec4 v{0.0f};
                    for (int c = 0; c < val.components; ++c) v[c] = val.component(e, c);
                    // A quaternion of length zero has no direction to normalise. Other lengths are
                    // stored as they are.
                    if (rotation && glm::length(v) <= 0.0f) refuse("{}: a rotation key is not a rotation", what);
                    out.values.push_back(v);
                }
                // The clip lasts as long as its longest channel. back() is valid since elements()
                // refuses an empty time list.
                clip.duration = std::max(clip.duration, out.times.back());
                clip.channels.push_back(std::move(out));
            }
            rig_.clips.push_back(std::move(clip));
        }
    }

    const tinygltf::Model& gltf_;
    Reader read_;
    Model& out_;
    // Assembled here because Model::rig points to a const Rig and cannot be filled in place.
    Rig rig_;
    std::vector<int> parent_;
    std::vector<glm::mat4> global_;
    std::map<int, int> jointOfNode_;  // node -> joint index in the rig
    std::vector<int> slotToJoint_;    // skin's joint slot -> joint index in the rig
};

}  // namespace

// With duplicate names the first in the file's node order wins. The pointer is into `points`, so
// it lives no longer than the model.
const ModelPoint* Model::findPoint(std::string_view pointName) const {
    for (const ModelPoint& p : points)
        if (p.name == pointName) return &p;
    return nullptr;
}

glm::mat4 pointInModel(const Model& model, const ModelPoint& point, const std::vector<glm::mat4>& joints) {
    // The offset of an unskinned model's point is already in model space, so `joints` is ignored.
    if (!model.skinned) return point.offset;
    const auto j = static_cast<std::size_t>(point.joint);
    if (j < joints.size()) return joints[j] * point.offset;
    // The bind pose: the inverse of the joint's inverse bind.
    return glm::inverse(model.rig->joints[j].inverseBind) * point.offset;
}

// Exceptions end here: the caller gets either a model or an error text. The model is handed over
// after build() has finished, so a refused file never shows a partly filled one.
ModelLoad loadModel(std::span<const std::uint8_t> glb, std::string name) {
    ModelLoad result;
    try {
        checkContainer(glb);
        // The parser takes its length as an unsigned int, so this must precede the cast below.
        if (glb.size() > std::numeric_limits<unsigned int>::max()) refuse("too large");
        tinygltf::TinyGLTF parser;
        parser.SetFsCallbacks(noFiles());
        parser.SetImageLoader(ignoreImage, nullptr);
        tinygltf::Model gltf;
        std::string err, warn;
        if (!parser.LoadBinaryFromMemory(&gltf, &err, &warn, glb.data(), static_cast<unsigned int>(glb.size()), "")) {
            while (!err.empty() && err.back() == '\n') err.pop_back();
            refuse("{}", err.empty() ? "the glTF does not parse" : err);
        }
        auto model = std::make_shared<Model>();
        model->name = name;
        Builder(gltf, *model).build();
        result.model = std::move(model);
    } catch (const Refusal& r) {
        // Refusal derives from std::exception, so its handler has to come first to keep its own
        // wording. The second one takes whatever the libraries throw.
        result.error = fmt::format("model \"{}\" refused: {}", name, r.what());
    } catch (const std::exception& e) {
        result.error = fmt::format("model \"{}\" refused: malformed ({})", name, e.what());
    }
    return result;
}

// The path doubles as the model's name, so messages from loadModel name the file.
ModelLoad loadModelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, fmt::format("model \"{}\" refused: cannot open it", path)};
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return loadModel(bytes, path);
}

}  // namespace engine::render
