#pragma once
// Bytes as hexadecimal digits, the form the source texts and TBL maps write them in.

#include <cstdint>
#include <string>

namespace qor::formats {

// Two upper-case hexadecimal digits.
std::string Hex(uint8_t byte);

}  // namespace qor::formats
