// The PPU registers: flags to and from register values, and the register block's bytes.

#include "palette/kernels/Registers.h"

namespace qor::palette {

namespace {

constexpr int LOW_BYTE = 0xFF;
// Where the block keeps each setting: the registers, the scroll settings (bytes 2 to 7), the base
// nametable, PPUCTRL's table and sprite-size bits from its sprite-table bit on, PPUMASK's eight bits,
// the background colour.
constexpr std::size_t BLOCK_CONTROL = 0, BLOCK_MASK = 1, BLOCK_BASE_NAMETABLE = 8, BLOCK_CONTROL_TABLES = 9,
                      BLOCK_MASK_FLAGS = 12, BLOCK_BACKGROUND = 20;
constexpr int CONTROL_TABLE_BITS = CTRL_SPRITES_8X16 - CTRL_SPRITE_TABLE + 1;

}  // namespace

RegisterFlags DecodeRegister(int value)
{
    RegisterFlags flags{};
    for (int bit = 0; bit < REGISTER_BITS; ++bit)
        flags[static_cast<std::size_t>(bit)] = ((value >> bit) & 1) != 0;
    return flags;
}

int ComposeRegister(const RegisterFlags& flags)
{
    int value = 0;
    for (int bit = 0; bit < REGISTER_BITS; ++bit) {
        if (flags[static_cast<std::size_t>(bit)])
            value |= 1 << bit;
    }
    return value;
}

int BaseNametable(int control) { return control & 3; }

RegisterBlockBytes PackRegisterBlock(const RegisterSettings& settings)
{
    RegisterBlockBytes block{};
    for (std::size_t n = 0; n < settings.size(); ++n)
        block[n] = static_cast<uint8_t>(settings[n] & LOW_BYTE);
    return block;
}

RegisterSettings RegisterBlockSettings(int control, int mask, int background)
{
    RegisterSettings settings{};
    settings[BLOCK_CONTROL] = control;
    settings[BLOCK_MASK] = mask;
    settings[BLOCK_BASE_NAMETABLE] = BaseNametable(control);
    const RegisterFlags controlFlags = DecodeRegister(control);
    for (int bit = 0; bit < CONTROL_TABLE_BITS; ++bit)
        settings[BLOCK_CONTROL_TABLES + static_cast<std::size_t>(bit)]
            = controlFlags[static_cast<std::size_t>(CTRL_SPRITE_TABLE + bit)];
    const RegisterFlags maskFlags = DecodeRegister(mask);
    for (int bit = 0; bit < REGISTER_BITS; ++bit)
        settings[BLOCK_MASK_FLAGS + static_cast<std::size_t>(bit)] = maskFlags[static_cast<std::size_t>(bit)];
    settings[BLOCK_BACKGROUND] = background;
    return settings;
}

}  // namespace qor::palette
