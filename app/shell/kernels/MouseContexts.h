#pragma once
// What the pointer is over this frame, as `mousecontext` holds it: the frame starts at NONE and the
// part of the screen under the pointer claims it during the step.

namespace qor::context {

inline constexpr int NAMETABLE = 0;  // the nametable view, also the OAM module's nametable
inline constexpr int SCREEN = 1;  // the OAM module's screen view
inline constexpr int CHR = 2;  // a CHR page view
inline constexpr int PALETTE = 3;  // the palette panel
inline constexpr int TOOLBAR = 4;
inline constexpr int BUTTON = 5;  // a widget
inline constexpr int NONE = 6;
inline constexpr int SYSTEM_PALETTE = 7;  // the system palette grid
inline constexpr int SPRITE_MEMORY = 8;  // the OAM module's sprite memory view

}  // namespace qor::context
