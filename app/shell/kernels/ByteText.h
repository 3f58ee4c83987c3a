#pragma once
// A file's bytes as the editor's texts take them: each byte is the character of that code point, in
// UTF-8 (so a byte above 127 takes two), and a 0 byte adds nothing.

#include <cstdint>
#include <span>
#include <string>

namespace qor::shell {

std::string TextOfBytes(std::span<const uint8_t> bytes);

}  // namespace qor::shell
