// The menu's screen layout, shared by the frame and the rows. Positions and
// sizes are fractions of the screen, x to the right and y downward;
// rectangles are given by their centre. Every x is added to
// Appearance::menuOffsetX; no y depends on it.
#pragma once

namespace layout {

inline constexpr float CentreX = 0.16f;        // every rectangle's centre x; centred texts
inline constexpr float MenuWidth = 0.2f;       // every rectangle's width
inline constexpr float RowHeight = 0.035f;     // one row slot
inline constexpr float RowTextTop = 0.125f;    // row text y of slot s: RowTextTop + s * RowHeight
inline constexpr float SelectionTop = 0.1415f; // selection box centre y of slot s: SelectionTop + s * RowHeight
inline constexpr float LeftTextX = 0.066f;     // left-aligned title, rows and breaks
inline constexpr float ValueX = 0.233f;        // values and ON/OFF indicators, centred
inline constexpr float CounterX = 0.2205f;     // the row counter in the footer

// Values and indicators are drawn only for rows whose y lies strictly
// between these (visible rows lie between 0.16 and 0.615; hidden rows have y 0).
inline constexpr float ValueRowYAbove = 0.1425f;
inline constexpr float ValueRowYBelow = 0.6325f;

}  // namespace layout
