#pragma once
// SDF drawing mode around the glyphs of one line of an SDF font: the game data's "__wz_sdf_shader"
// with linear filtering on texture stage 0, unless the scripts set a shader of their own (then the
// glyphs draw with theirs). Main thread only.

// Switches the mode on when it can (no script shader, the game data has the SDF shader).
void Font_BeginSDF();
// Switches it off again: no shader, the filters as they were.
void Font_EndSDF();
