/*
 * Draws the interface's icons in code, as RGBA pixels, with no image files read. Each icon is a
 * function that says whether a point of the unit square is covered and how grey it is; paint
 * samples that function several times per pixel and turns the share of hits into alpha. The icon
 * functions keep no state and are built from a few inside tests for rectangles, circles, rings,
 * ellipses and convex polygons. Edge fades skip the shapes and write alpha directly.
 * generatePictures runs the whole set and returns the pictures under their names, each with its
 * own size.
 */
#include "platform/render/Pictures.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace engine::render {

namespace {

// Gives 16 samples a pixel, so alpha moves in steps of a sixteenth. The cost of painting grows
// with the square of this number.
constexpr int kSupersample = 4;  // per axis, for smooth edges

// What covers a point of the picture, in unit coordinates with y up:
// coverage 0 (empty) or 1, and the grey level of what is there.
struct Ink {
    // While this is false paint skips the point, and grey has no effect.
    bool covered = false;
    float grey = 1.0f;
};
using Shape = std::function<Ink(glm::vec2)>;

// The borders count as inside, so rectangles that share an edge join without a gap.
bool inRect(glm::vec2 p, float x0, float y0, float x1, float y1) {
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}
bool inCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) <= r; }
bool inRing(glm::vec2 p, glm::vec2 c, float r0, float r1) {
    const float d = glm::length(p - c);
    return d >= r0 && d <= r1;
}
bool inEllipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii) {
    // Scaling by the radii turns the ellipse into a unit circle, so neither radius may be zero.
    const glm::vec2 q = (p - c) / radii;
    return glm::dot(q, q) <= 1.0f;
}
// Convex polygon, corners in either winding.
bool inPolygon(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
    const glm::vec2* v = corners.begin();
    const std::size_t n = corners.size();
    bool left = false, right = false;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = v[i], b = v[(i + 1) % n];
        // The cross product of the edge and the way to the point: positive when p lies left of the
        // line from a to b, negative when right, zero on it.
        const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        left = left || side > 0.0f;
        right = right || side < 0.0f;
    }
    // Inside, p is on the same side of every edge, whichever way the corners run; points on the
    // border pass as well. A dented outline would lose part of its area, so such shapes are built
    // from several convex pieces. An empty list would cover everything.
    return !(left && right);
}

// Rows are stored top first while shapes think with y up, so the sampling flips y. Width and
// height have to be positive; the shape is stretched to fill them, whatever their ratio.
Picture paint(std::string_view name, int width, int height, const Shape& shape) {
    Picture pic{std::string(name), width, height, std::vector<std::uint8_t>(width * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float cover = 0.0f, grey = 0.0f;
            for (int sy = 0; sy < kSupersample; ++sy) {
                for (int sx = 0; sx < kSupersample; ++sx) {
                    // Takes the middle of each sub-cell. In a 64 by 64 picture the very first
                    // sample is at x = 0.125 / 64, about 0.002, and y about 0.998, the top left
                    // corner.
                    const glm::vec2 p{(x + (sx + 0.5f) / kSupersample) / width,
                                      1.0f - (y + (sy + 0.5f) / kSupersample) / height};
                    const Ink ink = shape(p);
                    if (!ink.covered) continue;
                    cover += 1.0f;
                    grey += ink.grey;
                }
            }
            std::uint8_t* px = &pic.rgba[static_cast<std::size_t>(y * width + x) * 4];
            // Averages grey over the covered samples only, so an edge pixel gets more transparent
            // but not darker. A pixel with no hits stays white at alpha 0 and avoids a division by
            // zero.
            const float level = cover > 0.0f ? grey / cover : 1.0f;
            px[0] = px[1] = px[2] = static_cast<std::uint8_t>(std::lround(level * 255.0f));
            // Four hits of 16 give 0.25 * 255 = 63.75, stored as 64.
            px[3] = static_cast<std::uint8_t>(std::lround(cover / (kSupersample * kSupersample) * 255.0f));
        }
    }
    return pic;
}

Ink solid(bool covered, float grey = 1.0f) { return {covered, grey}; }

Ink crosshair(glm::vec2 p) {
    // Folding the point about the centre lets one test for a vertical tick and one for a
    // horizontal tick draw all four. The ticks start at 0.12 and the dot ends at 0.045, which
    // leaves a clear gap.
    const glm::vec2 d = glm::abs(p - glm::vec2(0.5f));
    const bool tick = (d.x < 0.035f && d.y > 0.12f && d.y < 0.42f) || (d.y < 0.035f && d.x > 0.12f && d.x < 0.42f);
    return solid(tick || inCircle(p, {0.5f, 0.5f}, 0.045f));
}

// An arrow pointing up; the others turn the point they are asked about.
Ink arrowUp(glm::vec2 p) {
    // The shaft reaches 0.52, slightly into the head that starts at 0.5, so no seam shows between
    // them.
    return solid(inPolygon(p, {{0.5f, 0.92f}, {0.12f, 0.5f}, {0.88f, 0.5f}}) || inRect(p, 0.38f, 0.1f, 0.62f, 0.52f));
}

Ink lock(glm::vec2 p) {
    // The keyhole lies inside the body, so it has to be tested first or the body's white would
    // win.
    if (inCircle(p, {0.5f, 0.36f}, 0.065f) || inRect(p, 0.475f, 0.2f, 0.525f, 0.36f)) return solid(true, 0.35f);
    // The shackle is the upper half of a ring. The two small rectangles span x 0.25 to 0.33 and
    // its mirror, the same width as the ring's ends, and tie them to the body.
    return solid(inRect(p, 0.2f, 0.08f, 0.8f, 0.55f) || (p.y >= 0.55f && inRing(p, {0.5f, 0.55f}, 0.17f, 0.25f)) ||
                 inRect(p, 0.25f, 0.5f, 0.33f, 0.56f) || inRect(p, 0.67f, 0.5f, 0.75f, 0.56f));
}

Ink chest(glm::vec2 p) {
    // The first match wins, so the parts run from front to back: (0.5, 0.55) lies in both the
    // clasp and the lid's edge and takes the clasp's 0.45.
    if (inRect(p, 0.44f, 0.42f, 0.56f, 0.6f)) return solid(true, 0.45f);  // the clasp
    if (inRect(p, 0.08f, 0.52f, 0.92f, 0.58f)) return solid(true, 0.55f);  // the lid's edge
    if (inRect(p, 0.08f, 0.12f, 0.92f, 0.52f)) return solid(true, 0.8f);
    // Only the upper half of the ellipse is kept, a domed lid from 0.58 up to 0.82.
    return solid((p.y >= 0.58f && inEllipse(p, {0.5f, 0.58f}, {0.42f, 0.24f})));
}

Ink coin(glm::vec2 p) {
    if (!inCircle(p, {0.5f, 0.5f}, 0.46f)) return {};
    const bool mark = inRing(p, {0.5f, 0.5f}, 0.32f, 0.37f) || inRect(p, 0.45f, 0.3f, 0.55f, 0.7f);
    return solid(true, mark ? 0.7f : 1.0f);
}

Ink pistol(glm::vec2 p) {
    return solid(inRect(p, 0.12f, 0.62f, 0.88f, 0.86f) ||                                    // slide
                 inPolygon(p, {{0.18f, 0.62f}, {0.42f, 0.62f}, {0.36f, 0.1f}, {0.14f, 0.1f}}) ||  // grip
                 (inRing(p, {0.5f, 0.58f}, 0.06f, 0.1f) && p.y < 0.62f));                    // trigger guard
}

Ink m416(glm::vec2 p) {
    // Painted at 128 by 64, so a unit of x covers twice the pixels of a unit of y: 0.1 is 12.8
    // pixels across but 6.4 up. A circle here would come out as a wide ellipse.
    return solid(inRect(p, 0.25f, 0.48f, 0.72f, 0.72f) ||                                     // receiver
                 inRect(p, 0.72f, 0.56f, 0.98f, 0.64f) ||                                     // barrel
                 inPolygon(p, {{0.02f, 0.36f}, {0.25f, 0.5f}, {0.25f, 0.66f}, {0.02f, 0.62f}}) ||  // stock
                 inPolygon(p, {{0.44f, 0.48f}, {0.54f, 0.48f}, {0.58f, 0.12f}, {0.48f, 0.12f}}) ||  // magazine
                 inPolygon(p, {{0.3f, 0.48f}, {0.38f, 0.48f}, {0.34f, 0.22f}, {0.27f, 0.22f}}) ||  // grip
                 inRect(p, 0.4f, 0.72f, 0.6f, 0.8f));                                           // rail
}

Ink mp5(glm::vec2 p) {
    // Neighbouring pieces meet at shared coordinates, such as x = 0.78 and x = 0.22; moving one
    // edge means moving its partner.
    return solid(inRect(p, 0.22f, 0.5f, 0.78f, 0.74f) || inRect(p, 0.78f, 0.58f, 0.92f, 0.66f) ||
                 inRect(p, 0.06f, 0.56f, 0.22f, 0.66f) || inRect(p, 0.04f, 0.4f, 0.1f, 0.66f) ||
                 inPolygon(p, {{0.52f, 0.5f}, {0.6f, 0.5f}, {0.7f, 0.14f}, {0.62f, 0.12f}}) ||
                 inPolygon(p, {{0.3f, 0.5f}, {0.38f, 0.5f}, {0.35f, 0.24f}, {0.27f, 0.24f}}));
}

Ink sniper(glm::vec2 p) {
    return solid(inRect(p, 0.28f, 0.48f, 0.62f, 0.64f) ||                                     // body
                 inRect(p, 0.62f, 0.54f, 0.99f, 0.6f) ||                                      // long barrel
                 inRect(p, 0.32f, 0.7f, 0.58f, 0.8f) || inRect(p, 0.42f, 0.64f, 0.48f, 0.7f) ||  // scope
                 inPolygon(p, {{0.01f, 0.38f}, {0.28f, 0.48f}, {0.28f, 0.62f}, {0.01f, 0.6f}}) ||
                 inPolygon(p, {{0.34f, 0.48f}, {0.41f, 0.48f}, {0.38f, 0.26f}, {0.31f, 0.26f}}));
}

Ink grenade(glm::vec2 p) {
    // The body returns before the other parts are looked at, so the neck, lever and ring show only
    // outside it. The grooves are two bands 0.05 wide that cross at its centre.
    if (inEllipse(p, {0.5f, 0.4f}, {0.28f, 0.33f})) {
        const bool groove = std::abs(p.y - 0.4f) < 0.025f || std::abs(p.x - 0.5f) < 0.025f;
        return solid(true, groove ? 0.6f : 1.0f);
    }
    return solid(inRect(p, 0.4f, 0.7f, 0.6f, 0.82f) || inPolygon(p, {{0.58f, 0.82f}, {0.62f, 0.78f}, {0.78f, 0.5f}, {0.74f, 0.48f}}) ||
                 inRing(p, {0.34f, 0.84f}, 0.05f, 0.085f));
}

Ink health(glm::vec2 p) {
    return solid(inRect(p, 0.38f, 0.12f, 0.62f, 0.88f) || inRect(p, 0.12f, 0.38f, 0.88f, 0.62f));
}

Ink hitMarker(glm::vec2 p) {
    // Along the diagonals, clear of the crosshair's middle.
    const glm::vec2 d = glm::abs(p - glm::vec2(0.5f));
    // On a diagonal both folded distances are equal, so off is 0 and along grows outwards. (0.8,
    // 0.8) gives along 0.3 and is covered; (0.5, 0.9) gives off 0.4 and is not.
    const float along = (d.x + d.y) * 0.5f, off = std::abs(d.x - d.y);
    return solid(off < 0.08f && along > 0.2f && along < 0.46f);
}

Ink damageArc(glm::vec2 p) {
    // The picture is four times as wide as tall: a piece of a ring whose centre lies far below.
    const glm::vec2 q{(p.x - 0.5f) * 4.0f, p.y};
    // In the middle r is y + 4, so the band runs from 0.25 to 0.85. Towards the ends it sinks, its
    // upper edge reaching about 0.46 at q.x = 1.9.
    const float r = glm::length(q - glm::vec2(0.0f, -4.0f));
    return solid(r > 4.25f && r < 4.85f && std::abs(q.x) < 1.9f);
}

// Round the lens, tinted black by its image (the cross hairs are plain rectangles over it, sharp at any size).
Ink scope(glm::vec2 p) { return solid(!inCircle(p, {0.5f, 0.5f}, 0.49f)); }

// Opaque at one edge fading to clear at the other: not a shape, so painted directly.
Picture edgeFade(std::string_view name, int width, int height, glm::vec2 towards) {
    // Every byte starts at 255, so the colour is white throughout and the loop has only alpha to
    // write.
    Picture pic{std::string(name), width, height, std::vector<std::uint8_t>(width * height * 4, 255)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel centres never reach the very edge: the first of 32 pixels has t of about 0.016
            // and alpha 247, not 255.
            const glm::vec2 p{(x + 0.5f) / width, 1.0f - (y + 0.5f) / height};
            // 0 at the opaque edge, 1 at the clear one.
            const float t = towards.x > 0.0f ? 1.0f - p.x : towards.x < 0.0f ? p.x : towards.y > 0.0f ? 1.0f - p.y : p.y;
            // Squaring makes the fade drop quickly and then tail off: halfway along, t = 0.5
            // leaves a quarter, alpha 64.
            const float a = (1.0f - t) * (1.0f - t);
            pic.rgba[static_cast<std::size_t>(y * width + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    return pic;
}

// ---- the touch controls' faces and signs ----

Ink disc(glm::vec2 p) {
    // A lighter rim reads as a button's edge on any ground.
    if (!inCircle(p, {0.5f, 0.5f}, 0.49f)) return {};
    return solid(true, inCircle(p, {0.5f, 0.5f}, 0.44f) ? 0.8f : 1.0f);
}

Ink ring(glm::vec2 p) {
    // A square frame rather than a round one. Its sides are 0.07 thick and its top and bottom
    // 0.11.
    const glm::vec2 d = glm::abs(p - glm::vec2(0.5f));
    const bool outer = d.x <= 0.49f && d.y <= 0.49f;
    const bool inner = d.x <= 0.42f && d.y <= 0.38f;
    return solid(outer && !inner);
}

// A round going off: a cartridge with sparks at its tip.
Ink fire(glm::vec2 p) {
    const bool round = inRect(p, 0.22f, 0.42f, 0.62f, 0.58f) || inPolygon(p, {{0.62f, 0.42f}, {0.62f, 0.58f}, {0.74f, 0.5f}});
    const bool rim = inRect(p, 0.18f, 0.4f, 0.22f, 0.6f);
    const bool spark = inPolygon(p, {{0.78f, 0.5f}, {0.92f, 0.72f}, {0.84f, 0.5f}}) ||
                       inPolygon(p, {{0.78f, 0.5f}, {0.92f, 0.28f}, {0.84f, 0.5f}}) || inRect(p, 0.8f, 0.48f, 0.96f, 0.52f);
    // The rim only touches the case at x = 0.22, so its darker grey sets the two apart.
    return solid(round || rim || spark, rim ? 0.7f : 1.0f);
}

// A scope's view: ring and cross.
Ink aim(glm::vec2 p) {
    const glm::vec2 d = glm::abs(p - glm::vec2(0.5f));
    // The arms run from 0.1 to 0.4, through the ring at 0.28 to 0.34 and a little past it, and
    // stay clear of the dot in the middle.
    const bool cross = (d.x < 0.03f && d.y < 0.4f && d.y > 0.1f) || (d.y < 0.03f && d.x < 0.4f && d.x > 0.1f);
    return solid(inRing(p, {0.5f, 0.5f}, 0.28f, 0.34f) || cross || inCircle(p, {0.5f, 0.5f}, 0.04f));
}

// Three quarters of a turn with its arrowhead.
Ink reload(glm::vec2 p) {
    const glm::vec2 d = p - glm::vec2(0.5f);
    // Cuts the upper right quarter out of the ring. The arrowhead starts at x = 0.5, where the
    // arc's upper end is cut, and points right into the gap.
    const bool arc = inRing(p, {0.5f, 0.5f}, 0.22f, 0.32f) && !(d.x > 0.0f && d.y > 0.0f);
    const bool head = inPolygon(p, {{0.5f, 0.94f}, {0.5f, 0.6f}, {0.72f, 0.77f}});
    return solid(arc || head);
}

// y is the height of the outer tips; the whole sign spans y - 0.1 to y + 0.3. A chevron is dented,
// which inPolygon can't test, so it is split at x = 0.5 into two convex halves.
Ink chevronUp(glm::vec2 p, float y) {
    return solid(inPolygon(p, {{0.5f, y + 0.3f}, {0.86f, y}, {0.72f, y - 0.1f}, {0.5f, y + 0.1f}}) ||
                 inPolygon(p, {{0.5f, y + 0.3f}, {0.5f, y + 0.1f}, {0.28f, y - 0.1f}, {0.14f, y}}));
}

Ink jump(glm::vec2 p) { return solid(chevronUp(p, 0.52f).covered || inRect(p, 0.2f, 0.12f, 0.8f, 0.2f)); }

// Two chevrons forward.
Ink run(glm::vec2 p) {
    const glm::vec2 q{p.y, p.x};  // the up chevrons turned to point right
    // The tips land at x = 0.62 and 0.92. The shift of 0.3 exceeds the 0.2 thickness at the
    // middle, so a gap stays between the two.
    return solid(chevronUp(q, 0.32f).covered || chevronUp(q, 0.62f).covered);
}

// Flipping y points the chevron down. It then spans 0.18 to 0.58, and its tip just sinks into the
// bar, whose top is at 0.2.
Ink crouch(glm::vec2 p) { return solid(chevronUp({p.x, 1.0f - p.y}, 0.52f).covered || inRect(p, 0.2f, 0.12f, 0.8f, 0.2f)); }

// Two arrows passing each other.
Ink swap(glm::vec2 p) {
    const bool upper = inRect(p, 0.14f, 0.6f, 0.66f, 0.7f) || inPolygon(p, {{0.66f, 0.5f}, {0.66f, 0.8f}, {0.88f, 0.65f}});
    // The upper arrow given half a turn about the centre: its x of 0.66 becomes 0.34 here and its
    // y of 0.65 becomes 0.35. Change both together to keep them matched.
    const bool lower = inRect(p, 0.34f, 0.3f, 0.86f, 0.4f) || inPolygon(p, {{0.34f, 0.2f}, {0.34f, 0.5f}, {0.12f, 0.35f}});
    return solid(upper || lower);
}

// An arrow down into a tray, and one up out of it.
bool tray(glm::vec2 p) {
    return inRect(p, 0.14f, 0.1f, 0.86f, 0.18f) || inRect(p, 0.14f, 0.1f, 0.22f, 0.36f) || inRect(p, 0.78f, 0.1f, 0.86f, 0.36f);
}
Ink take(glm::vec2 p) {
    // The head's tip stops at 0.24, above the tray's floor, whose top is at 0.18.
    return solid(tray(p) || inRect(p, 0.44f, 0.42f, 0.56f, 0.9f) || inPolygon(p, {{0.5f, 0.24f}, {0.28f, 0.46f}, {0.72f, 0.46f}}));
}
Ink drop(glm::vec2 p) {
    return solid(tray(p) || inRect(p, 0.44f, 0.24f, 0.56f, 0.7f) || inPolygon(p, {{0.5f, 0.92f}, {0.28f, 0.68f}, {0.72f, 0.68f}}));
}

// Play to the end: two heads and a bar.
Ink skip(glm::vec2 p) {
    // The first head's tip at 0.46 runs slightly into the second, which starts at 0.44, so the
    // sign reads as one piece.
    return solid(inPolygon(p, {{0.16f, 0.26f}, {0.16f, 0.74f}, {0.46f, 0.5f}}) ||
                 inPolygon(p, {{0.44f, 0.26f}, {0.44f, 0.74f}, {0.74f, 0.5f}}) || inRect(p, 0.74f, 0.26f, 0.84f, 0.74f));
}

// Eight teeth round a wheel with a hole.
Ink settings(glm::vec2 p) {
    constexpr float kPi = 3.14159265f;
    constexpr int kTeeth = 8;
    const glm::vec2 d = p - glm::vec2(0.5f);
    const float r = glm::length(d);
    // The hole comes first, because the wheel's test below would fill it.
    if (r < 0.12f) return {};
    if (r <= 0.27f) return solid(true);
    // A tooth is where the angle lies within its share of the turn.
    const float turn = (std::atan2(d.y, d.x) / (2.0f * kPi) + 1.0f) * kTeeth;
    // How far the angle is through its eighth of the turn. Pointing right gives turn 8 and within
    // 0, a gap; 22.5 degrees further gives 8.5 and within 0.5, the middle of a tooth. Teeth take
    // 0.44 of each eighth, about 20 degrees.
    const float within = turn - std::floor(turn);
    return solid(r <= 0.38f && std::abs(within - 0.5f) < 0.22f);
}

Ink pause(glm::vec2 p) { return solid(inRect(p, 0.28f, 0.24f, 0.42f, 0.76f) || inRect(p, 0.58f, 0.24f, 0.72f, 0.76f)); }

// Shares its outer radius of 0.49 with disc, so at the same size the two line up.
Ink halo(glm::vec2 p) { return solid(inRing(p, {0.5f, 0.5f}, 0.45f, 0.49f)); }

}  // namespace

// Paints everything anew on each call and hands the pictures over by value, so a caller that needs
// them again should keep them.
std::vector<Picture> generatePictures() {
    constexpr int kIcon = 64, kWide = 128, kLens = 128;
    std::vector<Picture> out;
    out.push_back(paint(pictures::kCrosshair, kIcon, kIcon, crosshair));
    out.push_back(paint(pictures::kArrowUp, kIcon, kIcon, arrowUp));
    out.push_back(paint(pictures::kArrowDown, kIcon, kIcon, [](glm::vec2 p) { return arrowUp({p.x, 1.0f - p.y}); }));
    // The point is turned, not the picture: the left tip at (0.08, 0.5) asks arrowUp about (0.5,
    // 0.92), its own tip.
    out.push_back(paint(pictures::kArrowLeft, kIcon, kIcon, [](glm::vec2 p) { return arrowUp({p.y, 1.0f - p.x}); }));
    out.push_back(paint(pictures::kArrowRight, kIcon, kIcon, [](glm::vec2 p) { return arrowUp({p.y, p.x}); }));
    out.push_back(paint(pictures::kLock, kIcon, kIcon, lock));
    out.push_back(paint(pictures::kChest, kIcon, kIcon, chest));
    out.push_back(paint(pictures::kCoin, kIcon, kIcon, coin));
    out.push_back(paint(pictures::kPistol, kIcon, kIcon, pistol));
    out.push_back(paint(pictures::kM416, kWide, kIcon, m416));
    out.push_back(paint(pictures::kMp5, kWide, kIcon, mp5));
    out.push_back(paint(pictures::kSniper, kWide, kIcon, sniper));
    out.push_back(paint(pictures::kGrenade, kIcon, kIcon, grenade));
    out.push_back(paint(pictures::kHealth, kIcon, kIcon, health));
    out.push_back(paint(pictures::kHitMarker, kIcon, kIcon, hitMarker));
    // 128 by 32 is the four to one ratio that damageArc multiplies x by; change one and the other
    // has to follow, or the arc is distorted.
    out.push_back(paint(pictures::kDamageArc, kWide, kIcon / 2, damageArc));
    out.push_back(paint(pictures::kScope, kLens, kLens, scope));
    // Alpha varies only along the length, so a few pixels across are enough.
    constexpr int kFadeLength = 32, kFadeAcross = 4;
    // The direction points at the opaque edge, with y up, so the top edge is +1. Only its sign
    // counts, and y is looked at only when x is 0.
    out.push_back(edgeFade(pictures::kEdgeLeft, kFadeLength, kFadeAcross, {-1.0f, 0.0f}));
    out.push_back(edgeFade(pictures::kEdgeRight, kFadeLength, kFadeAcross, {1.0f, 0.0f}));
    out.push_back(edgeFade(pictures::kEdgeTop, kFadeAcross, kFadeLength, {0.0f, 1.0f}));
    out.push_back(edgeFade(pictures::kEdgeBottom, kFadeAcross, kFadeLength, {0.0f, -1.0f}));
    constexpr int kFace = 128;  // the big fire button shows it whole
    out.push_back(paint(pictures::kDisc, kFace, kFace, disc));
    out.push_back(paint(pictures::kRing, kIcon, kIcon, ring));
    out.push_back(paint(pictures::kFire, kIcon, kIcon, fire));
    out.push_back(paint(pictures::kAim, kIcon, kIcon, aim));
    out.push_back(paint(pictures::kReload, kIcon, kIcon, reload));
    out.push_back(paint(pictures::kJump, kIcon, kIcon, jump));
    out.push_back(paint(pictures::kRun, kIcon, kIcon, run));
    out.push_back(paint(pictures::kCrouch, kIcon, kIcon, crouch));
    out.push_back(paint(pictures::kSwap, kIcon, kIcon, swap));
    out.push_back(paint(pictures::kTake, kIcon, kIcon, take));
    out.push_back(paint(pictures::kDrop, kIcon, kIcon, drop));
    out.push_back(paint(pictures::kSkip, kIcon, kIcon, skip));
    out.push_back(paint(pictures::kSettings, kIcon, kIcon, settings));
    out.push_back(paint(pictures::kPause, kIcon, kIcon, pause));
    out.push_back(paint(pictures::kHalo, kFace, kFace, halo));
    return out;
}

}  // namespace engine::render
