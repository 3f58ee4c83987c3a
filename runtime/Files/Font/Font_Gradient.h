#pragma once
// The colour gradient of the colour line routines: a glyph's four corner colours from the line's four
// (top-left, top-right, bottom-right, bottom-left), by where the glyph's advance lies along the line.

// along: the advances before the glyph; advance: its own; lineWidth: the whole line's (0: the left
// colours throughout).
void Font_GradientCorners(const int corners[4], float along, float advance, float lineWidth, int out[4]);
