#pragma once
// The view surfaces' rebuild flags, as `surfneedsupdate` holds them: the surfaces updater
// (shell/Surfaces.cpp) rebuilds a surface whose flag is raised.

namespace qor::surface {

inline constexpr int CHR_PAGE_0 = 0;
inline constexpr int CHR_PAGE_1 = 1;
inline constexpr int NAMETABLES = 2;      // the picture of the four nametables
inline constexpr int SPRITES_BEHIND = 3;  // the sprites behind the background
inline constexpr int SPRITES_FRONT = 4;   // the sprites in front of it
inline constexpr int PALETTES = 5;        // the palette images
inline constexpr int CHR_PAGE_2 = 6;
inline constexpr int SPRITE_PICKER = 7;
inline constexpr int CHR_PAGE_0_8X16 = 8;  // pages 0-2 in 8x16 order: 8, 9, 10
inline constexpr int COUNT = 11;

}  // namespace qor::surface
