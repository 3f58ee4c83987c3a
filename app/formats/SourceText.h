#pragma once
// Bytes as source text for 6502 programs: a ca65 label with ".byte" lines, or a cc65 array of
// "const unsigned char". Values are two upper-case hexadecimal digits, lines end in CR LF.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qor::formats {

// "name:" and then "  .byte $XX,$XX..." lines of up to perLine values. Every full line ends with a
// line end; a shorter last line has none.
std::string Ca65Text(std::string_view name, std::span<const uint8_t> bytes, int perLine);

// How a cc65 array closes after a last line of 16 values.
enum class Cc65Close {
    CommaKept,     // "0xXX," then a line end and "};"
    CommaDropped,  // "0xXX" then a line end and "};"
};

// "const unsigned char name[count]={", then the values as "0xXX" separated by ",", 16 to a line,
// each full line ending in "," and a line end (the last one as `close` says); "};" follows a
// shorter last line directly. No line end after "};".
std::string Cc65Text(std::string_view name, std::span<const uint8_t> bytes, Cc65Close close);

}  // namespace qor::formats
