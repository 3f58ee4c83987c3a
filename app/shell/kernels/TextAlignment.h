#pragma once
// The text alignments of draw_set_halign and draw_set_valign.

namespace qor::align {

inline constexpr int LEFT = 0;
inline constexpr int CENTRE = 1;
inline constexpr int RIGHT = 2;
inline constexpr int TOP = 0;
inline constexpr int MIDDLE = 1;
inline constexpr int BOTTOM = 2;

}  // namespace qor::align
