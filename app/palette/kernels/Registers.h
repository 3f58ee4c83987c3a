#pragma once
// The PPU registers as the editor keeps them: PPUCTRL and PPUMASK as eight flags each, and the
// register block, 32 bytes in which the settings travel through project files and undo snapshots.

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor::palette {

// Bit n of a register is entry n.
inline constexpr int REGISTER_BITS = 8;
using RegisterFlags = std::array<bool, REGISTER_BITS>;

// PPUCTRL's bits.
inline constexpr int CTRL_BASE_NAMETABLE_LOW = 0;
inline constexpr int CTRL_BASE_NAMETABLE_HIGH = 1;
inline constexpr int CTRL_VRAM_STEP_32 = 2;
inline constexpr int CTRL_SPRITE_TABLE = 3;
inline constexpr int CTRL_BACKGROUND_TABLE = 4;
inline constexpr int CTRL_SPRITES_8X16 = 5;
inline constexpr int CTRL_MASTER = 6;
inline constexpr int CTRL_NMI = 7;

// Only the low eight bits of the value count.
RegisterFlags DecodeRegister(int value);
int ComposeRegister(const RegisterFlags& flags);
// The base nametable (0-3) PPUCTRL selects.
int BaseNametable(int control);

// The settings the register block holds, one byte each from byte 0; the block's bytes past them are
// carried along untouched.
inline constexpr int REGISTER_BLOCK_SETTINGS = 21;
using RegisterSettings = std::array<int, REGISTER_BLOCK_SETTINGS>;
using RegisterBlockBytes = std::array<uint8_t, REGISTER_BLOCK_SETTINGS>;

// Byte n is the low eight bits of setting n.
RegisterBlockBytes PackRegisterBlock(const RegisterSettings& settings);

// A new project's PPUCTRL (background tiles from page 0, sprites from page 1), PPUMASK (background
// and sprites drawn, in the left column too) and universal background colour.
inline constexpr int NEW_PROJECT_CONTROL = 8;
inline constexpr int NEW_PROJECT_MASK = 30;
inline constexpr int NEW_PROJECT_BACKGROUND = 15;

// The block's settings for the two registers and the background colour with nothing scrolled: the
// registers, then the flag settings each decoded from them, as the editor holds them after reading
// the registers.
RegisterSettings RegisterBlockSettings(int control, int mask, int background);

}  // namespace qor::palette
