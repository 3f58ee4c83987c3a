#pragma once
// The modules' numbers, as `currentmodule` holds them and the module table (shell/ModuleTable.h)
// lists them. There is no module 0 and no module 11.

namespace qor::module {

inline constexpr int NAMETABLE = 1;
inline constexpr int OAM = 2;
inline constexpr int CHR = 3;
inline constexpr int PALETTE = 4;
inline constexpr int METATILES = 5;
inline constexpr int MAP = 6;
inline constexpr int METATILE_SETS = 7;
inline constexpr int ANIMATIONS = 8;
inline constexpr int OBJECTS = 9;
inline constexpr int CUTSCENES = 10;
inline constexpr int PREVIEW = 12;
inline constexpr int DEBUG = 13;
inline constexpr int HEX = 14;
inline constexpr int COUNT = 15;  // numbers 0 to 14

}  // namespace qor::module
