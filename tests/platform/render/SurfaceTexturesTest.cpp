#include "platform/render/SurfaceTextures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace engine::render;

namespace {

constexpr int N = kSurfaceTextureSize;

int luminance(const std::vector<std::uint8_t>& t, int x, int y) {
    const std::uint8_t* p = &t[static_cast<std::size_t>((y * N + x) * 4)];
    return p[0] + p[1] + p[2];
}

// The mean step in brightness from column x to the next (or row, `rows`),
// wrapping past the last.
double meanStep(const std::vector<std::uint8_t>& t, int at, bool rows) {
    long sum = 0;
    for (int i = 0; i < N; ++i) {
        const int next = (at + 1) % N;
        sum += rows ? std::abs(luminance(t, i, at) - luminance(t, i, next))
                    : std::abs(luminance(t, at, i) - luminance(t, next, i));
    }
    return static_cast<double>(sum) / N;
}

TEST(SurfaceTexturesTest, EachIsTheSameEveryTimeAndUnlikeTheOthers) {
    std::set<std::vector<std::uint8_t>> seen;
    for (const Surface s : kTexturedSurfaces) {
        SCOPED_TRACE(static_cast<int>(s));
        const std::vector<std::uint8_t> t = surfaceTexture(s);
        ASSERT_EQ(t.size(), static_cast<std::size_t>(N * N * 4));
        EXPECT_EQ(t, surfaceTexture(s));
        EXPECT_TRUE(seen.insert(t).second) << "the same texels as another surface";
    }
    EXPECT_TRUE(surfaceTexture(Surface::Plain).empty());
}

// Laid side by side, tiles meet with no seam: the step across the tile's
// edge is no rougher than the step across its middle, where every pattern
// (bricks, planks, panels, joints) has the same phase as at the edge.
TEST(SurfaceTexturesTest, TilesMeetWithoutASeam) {
    constexpr double kRoughnessAllowed = 1.5, kLevelsAllowed = 2.0;
    for (const Surface s : kTexturedSurfaces) {
        SCOPED_TRACE(static_cast<int>(s));
        const std::vector<std::uint8_t> t = surfaceTexture(s);
        for (const bool rows : {false, true}) {
            SCOPED_TRACE(rows ? "top to bottom" : "right to left");
            const double edge = meanStep(t, N - 1, rows), middle = meanStep(t, N / 2 - 1, rows);
            EXPECT_LE(edge, middle * kRoughnessAllowed + kLevelsAllowed);
        }
    }
}

// A surface is detail on the solid's own colour, not a new colour: on
// average near mid-grey (the shader doubles it), so a level keeps its look.
TEST(SurfaceTexturesTest, KeepTheSolidsColourOnAverage) {
    constexpr double kMidGrey = 127.5, kDriftAllowed = 0.1;  // a tenth of the colour, either way
    for (const Surface s : kTexturedSurfaces) {
        SCOPED_TRACE(static_cast<int>(s));
        const std::vector<std::uint8_t> t = surfaceTexture(s);
        for (int channel = 0; channel < 3; ++channel) {
            double sum = 0;
            for (std::size_t i = static_cast<std::size_t>(channel); i < t.size(); i += 4) sum += t[i];
            EXPECT_NEAR(sum / (N * N) / kMidGrey, 1.0, kDriftAllowed) << "channel " << channel;
        }
    }
}

}  // namespace
