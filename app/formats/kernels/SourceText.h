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

// The file name (UTF-8, without folder and extension) made an identifier that ca65 and cc65
// accept. Every character other than an ASCII letter, digit or "_" becomes "_"; a name that is
// empty, starts with a digit or "__", or is a word either tool reserves (a register, a mnemonic, a
// C keyword) gets "_" in front.
std::string SourceIdentifier(std::string_view fileName);

}  // namespace qor::formats
