// The screen as text, for people and tests: what the frame drew, in drawing
// order, then the subtitle and the notifications on screen.
//
//   screen after frame 12 (1920x1080)
//     rect    x 0.1600 y 0.1175 w 0.2000 h 0.0830 rgba 167 23 172 255
//     text    "VexlorV1" x 0.1600 y 0.1000 font 7 scale 0.75 centre rgba 255 255 255 255
//   > text    "Spiel Optionen  ~b~>" x 0.0660 y 0.1600 font 4 scale 0.40 rgba 255 255 255 255
//     number  "12" x 0.2330 y 0.2650 font 0 scale 0.26 centre rgba 255 255 255 255
//     label   CM_ITEM_COUNT "1 / 6" x 0.2205 y 0.3441 font 0 scale 0.26 rgba 255 255 255 255
//     sprite  CommonMenu/arrowright x 0.1600 y 0.6665 w 0.0167 h 0.0296 heading 270 rgba 167 23 172 255
//   subtitle "Use Mr ~b~Pistol~s~ for Hax!" (2000 ms, 1968 ms left)
//   notification "VexlorV1 by VexlorVexlor."
//
// A text marked `>` lies on a highlight: two or more rectangles drawn
// before it cover the point just below its top (for the menu, the selection
// box over the background). A scale is the text's y scale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {

class Host;
struct Screen;

struct DrawList;

std::string describeScreen(const Screen& screen, std::uint64_t now);
// The same for the host's screen after its last frame, with its header line.
std::string describeScreen(const Host& host);

// Whether text `textIndex` of the frame lies on a highlight (see above).
bool textOnHighlight(const DrawList& frame, std::size_t textIndex);

// A text in double quotes, as the screen's description and the messages
// about rows show one.
std::string quoted(const std::string& text);

}  // namespace sim
