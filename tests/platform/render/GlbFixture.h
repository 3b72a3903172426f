#pragma once
// Small hand-made glb files for the model loader's tests: a skinned bar of
// two joints (Base, Tip) bent by one clip, with a Muzzle point under Tip.
// `doc` and `bin` are open to the test, which breaks them to taste before
// pack() writes the container.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <vector>

namespace testing_support {

struct GlbFixture {
    nlohmann::json doc;
    std::vector<std::uint8_t> bin;

    GlbFixture() {
        // Four vertices of a quad from y=0 to y=2, the upper two on Tip.
        const std::vector<float> positions{-0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 2, 0, -0.5f, 2, 0};
        const std::vector<float> normals{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        const std::vector<std::uint8_t> joints{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        const std::vector<float> weights{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        const std::vector<std::uint16_t> indices{0, 1, 2, 0, 2, 3};
        // Base at the origin, Tip one metre up: inverse binds are translations.
        const std::vector<float> inverseBinds{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                              1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
        const std::vector<float> times{0.0f, 1.0f};
        // Tip turns 90 degrees about z over the second.
        const float h = 0.70710678f;
        const std::vector<float> rotations{0, 0, 0, 1, 0, 0, h, h};
        using nlohmann::json;
        const int inverseBindsAt = accessor(inverseBinds, 5126, "MAT4", 2);
        json attributes;
        attributes["POSITION"] = accessor(positions, 5126, "VEC3", 4);
        attributes["NORMAL"] = accessor(normals, 5126, "VEC3", 4);
        attributes["JOINTS_0"] = accessor(joints, 5121, "VEC4", 4);
        attributes["WEIGHTS_0"] = accessor(weights, 5126, "VEC4", 4);
        json primitive{{"attributes", attributes}, {"material", 0}};
        primitive["indices"] = accessor(indices, 5123, "SCALAR", 6);
        json sampler;
        sampler["input"] = accessor(times, 5126, "SCALAR", 2);
        sampler["output"] = accessor(rotations, 5126, "VEC4", 2);
        json channel{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}};

        doc["asset"] = {{"version", "2.0"}};
        doc["scene"] = 0;
        doc["scenes"] = json::array({{{"nodes", {0, 3}}}});
        doc["nodes"] = json::array({
            {{"name", "Base"}, {"children", {1}}},
            {{"name", "Tip"}, {"translation", {0, 1, 0}}, {"children", {2}}},
            {{"name", "Muzzle"}, {"translation", {0, 1, 0}}},
            {{"name", "Bar"}, {"mesh", 0}, {"skin", 0}},
        });
        doc["skins"] = json::array({{{"joints", {0, 1}}, {"inverseBindMatrices", inverseBindsAt}}});
        doc["materials"] = json::array({{{"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.25, 1.0, 1.0}}}}}});
        doc["meshes"] = json::array({{{"primitives", json::array({primitive})}}});
        doc["animations"] = json::array(
            {{{"name", "Bend"}, {"samplers", json::array({sampler})}, {"channels", json::array({channel})}}});
        doc["accessors"] = accessors_;
        doc["bufferViews"] = views_;
        doc["buffers"] = json::array({{{"byteLength", bin.size()}}});
    }

    // Accessor indices in the order the constructor adds them.
    enum { kInverseBinds, kPositions, kNormals, kJoints, kWeights, kIndices, kTimes, kRotations };

    std::vector<std::uint8_t> pack() const {
        std::string text = doc.dump();
        while (text.size() % 4) text += ' ';
        std::vector<std::uint8_t> out;
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        u32(0x46546C67);
        u32(2);
        u32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        u32(static_cast<std::uint32_t>(text.size()));
        u32(0x4E4F534A);
        out.insert(out.end(), text.begin(), text.end());
        u32(static_cast<std::uint32_t>(bin.size()));
        u32(0x004E4942);
        out.insert(out.end(), bin.begin(), bin.end());
        return out;
    }

private:
    template <typename T>
    int accessor(const std::vector<T>& values, int componentType, const char* type, std::size_t count) {
        while (bin.size() % 4) bin.push_back(0);
        const std::size_t offset = bin.size();
        bin.resize(offset + values.size() * sizeof(T));
        std::memcpy(bin.data() + offset, values.data(), values.size() * sizeof(T));
        views_.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
        accessors_.push_back({{"bufferView", views_.size() - 1}, {"componentType", componentType},
                              {"type", type}, {"count", count}});
        return static_cast<int>(accessors_.size() - 1);
    }

    nlohmann::json accessors_ = nlohmann::json::array();
    nlohmann::json views_ = nlohmann::json::array();
};

}  // namespace testing_support
