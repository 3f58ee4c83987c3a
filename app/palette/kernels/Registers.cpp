// The PPU registers: flags to and from register values, and the register block's bytes.

#include "palette/kernels/Registers.h"

namespace qor::palette {

namespace {
constexpr int LOW_BYTE = 0xFF;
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

}  // namespace qor::palette
