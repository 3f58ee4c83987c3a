/*
 * Looks up each half of the byte: 0x3F gives "3F".
 */
#include "formats/kernels/Hex.h"

namespace qor::formats {

std::string Hex(uint8_t byte)
{
    constexpr const char* DIGITS = "0123456789ABCDEF";
    return {DIGITS[byte >> 4], DIGITS[byte & 15]};
}

}  // namespace qor::formats
