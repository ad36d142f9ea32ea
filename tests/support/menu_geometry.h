// Where the menu's frame stands on the screen, written out once for the
// tests from the menu's own measures (fractions of the screen, rectangles
// by their centre, x before the menu offset). The draw-call, frame and
// picture tests all hold the plug-in to these, so a layout that moves shows
// in every one of them the same way.
#pragma once

#include <algorithm>

namespace geometry {

inline constexpr float CentreX = 0.16f;  // every rectangle's centre
inline constexpr float Width = 0.2f;     // every rectangle's width
inline constexpr float RowHeight = 0.035f;
inline constexpr int WindowRows = 14;

inline constexpr float TitleBoxY = 0.1175f;
inline constexpr float TitleBoxHeight = 0.083f;
inline constexpr float FooterHeight = 0.0345f;
inline constexpr float FooterLineHeight = 0.0022f;
inline constexpr float CounterX = 0.2205f;

// Row slot 1 to 14 of the window: the selection box's centre and the row text's y.
inline float selectionBoxY(int slot) { return 0.1415f + static_cast<float>(slot) * RowHeight; }
inline float rowTextY(int slot) { return 0.125f + static_cast<float>(slot) * RowHeight; }

// For a page that drew `rows` rows in the previous frame (the window shows 14 at most).
inline float listHeight(int rows) { return static_cast<float>(std::min(rows, WindowRows)) * RowHeight; }
inline float backgroundY(int rows) { return 0.159f + listHeight(rows) * 0.5f; }
inline float footerY(int rows) { return 0.1415f + (static_cast<float>(std::min(rows, WindowRows)) + 1.0f) * RowHeight; }
inline float footerLineY(int rows) { return rows >= WindowRows ? 0.65f : 0.16f + listHeight(rows); }
inline float counterY(int rows) { return footerY(rows) - 0.0124f; }

}  // namespace geometry
