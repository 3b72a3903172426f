#pragma once
// Reading one screen file (JSON) with the discipline of every data file
// (content/DataFile.h): each field checked as it is read, unknown keys are
// faults, the first fault throws DataFileError naming the file, the field
// (by node path: "GateCanvas/Question/Answer.button.clicks[0].operation") and
// what is wrong.
//
// The file: {"scene": NAME, "nodes": [NODE...]}. A NODE is
//   "name"        required; no '/' in it
//   "active"      false: authored inactive (default true)
//   "canvas"      {"sortOrder": N}: the root of an overlay
//   "rect"        {"at": [X, Y], "size": [W, H], "takesPresses": BOOL}: the
//                 centre and size on the reference screen; takesPresses
//                 defaults to true, except for a node that is only a text
//   "layer"       N: drawn (and pressed) over its siblings of lower layers, under
//                 higher ones, whenever they were made (default 0)
//   "anchor"      "top" | "middle" | "bottom" | "left" | "right" | "top-left" |
//                 "top-right" | "bottom-left" | "bottom-right" | "fill" | "cover": keeps
//                 its distance to that edge (or corner) of the safe area on any
//                 screen shape, clear of insets and the ad banner; "middle"
//                 keeps its offset from the centre, "fill" also grows to cover
//                 the screen (backdrops); "cover" fills centred on the screen,
//                 clear of nothing; a canvas without one is centred likewise
//   "image"       {"color": COLOUR, "picture": NAME}
//   "text"        {"text": T, "size": PX, "align": "left"|"centre"|"right", "color": COLOUR}
//   "button"      {"clicks": [LINK...], "clickSound": BOOL (default true)}
//   "input"       {"characterLimit": N, "placeholder": T}
//   "animator"    {"states": [{"name": S, "seconds": T, "offset": [X, Y], "scale": K,
//                 "opacity": A}...], "transitions": [{"from": S, "to": S,
//                 "parameter": P, "value": BOOL}...]}: poses and the moves
//                 between them; the first state is the entry; seconds to
//                 reach a pose, offset in reference pixels from the authored place
//   "place"       {"at": [X, Y, Z], "inWorld": BOOL, "scale": K, "turn": [X, Y, Z]}: a
//                 node of the 3D stage, metres from its parent (from the world's
//                 origin with inWorld), turned in degrees about each axis
//   "primitive"   {"shape": "box"|"sphere"|"capsule"|"plane", "size": [X, Y, Z], "color": COLOUR}
//   "camera"      {"fieldOfView": DEGREES}
//   "sound"       {"clip": NAME, "volume": V}: what the node plays (a voice line)
//   "components"  [{"type": NAME, "fields": {FIELD: VALUE...}}]
//   "children"    [NODE...]
// COLOUR is [R, G, B, A] (0..1) or one of the palette's names ("panel",
// "button", ...: ScreenPalette.cpp). A LINK is {"node": PATH,
// "component": TYPE, "operation": NAME, "argument": N}. A field's value has
// the kind its component declares: a link is a node's PATH, a list of links a
// list of paths, then texts, numbers, whole numbers, flags and COLOURs. A PATH names a
// node from its root, as scenarios do.
//
// Which components and fields exist comes from the registry; whether the
// links hold together is ScreenChecks' part.

#include "content/DataFileError.h"
#include "content/scenes/ScreenData.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace content {

inline constexpr std::size_t kMaxScreenNodes = 2000;    // in one file
inline constexpr std::size_t kMaxChildren = 200;        // of one node
inline constexpr std::size_t kMaxComponentsOnNode = 16;
inline constexpr std::size_t kMaxClicks = 8;            // links of one button
inline constexpr std::size_t kMaxLinkList = 200;        // paths in one list field
inline constexpr int kMaxFontSize = 200;                // pixels
inline constexpr float kMaxScreenReach = 4000.0f;       // reference pixels, off-screen places included
inline constexpr int kMaxLayer = 100;                   // either way from 0
inline constexpr std::size_t kMaxAnimatorStates = 16;
inline constexpr float kMaxAnimatorSeconds = 60.0f;     // to reach one pose
inline constexpr float kMaxAnimatorScale = 10.0f;
inline constexpr float kMaxStageReach = 1000.0f;        // metres
inline constexpr float kMaxFieldNumber = 1e9f;          // a component's number (a day is 8.64e7 ms)
inline constexpr float kMaxFieldOfView = 170.0f;        // degrees

ScreenData readScreenFile(const std::filesystem::path& path, const engine::ComponentRegistry& registry);
// The same from text in memory; `file` names it in messages.
ScreenData parseScreen(std::string_view text, const std::string& file, const engine::ComponentRegistry& registry);

}  // namespace content
