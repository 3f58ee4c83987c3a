// The ca65 and cc65 texts of a run of bytes.

#include "formats/kernels/SourceText.h"

#include <algorithm>
#include <array>

#include "document/kernels/Text.h"
#include "formats/kernels/Hex.h"

namespace qor::formats {

namespace {

constexpr const char* LINE_END = "\r\n";
constexpr size_t CC65_PER_LINE = 16;

// Words ca65 or cc65 will not take as a label or an array name, in lower case: the register names,
// the 6502 mnemonics (ca65 reads both in any case) and the C keywords with cc65's own.
constexpr std::array<std::string_view, 99> RESERVED_WORDS{"a", "x", "y", "z", "adc", "and", "asl", "bcc", "bcs", "beq",
    "bit", "bmi", "bne", "bpl", "brk", "bvc", "bvs", "clc", "cld", "cli", "clv", "cmp", "cpx", "cpy", "dec", "dex",
    "dey", "eor", "inc", "inx", "iny", "jmp", "jsr", "lda", "ldx", "ldy", "lsr", "nop", "ora", "pha", "php", "pla",
    "plp", "rol", "ror", "rti", "rts", "sbc", "sec", "sed", "sei", "sta", "stx", "sty", "tax", "tay", "tsx", "txa",
    "txs", "tya", "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum",
    "extern", "float", "for", "goto", "if", "int", "long", "register", "return", "short", "signed", "sizeof", "static",
    "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while", "inline", "restrict", "asm",
    "fastcall", "cdecl", "far", "near"};

// Only whole words match, so "ldax" passes although it begins with "lda". Lowering the case
// applies to the C keywords too: "While" counts as reserved just as "LDA" does.
bool IsReserved(const std::string& name)
{
    std::string lower = name;
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return lower.starts_with("__")
        || std::find(RESERVED_WORDS.begin(), RESERVED_WORDS.end(), lower) != RESERVED_WORDS.end();
}

// Plain ASCII ranges, so the result does not depend on the locale.
bool IsIdentifierCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// perLine must be at least 1, since it divides the index. An empty run gives only the label line.
std::string Ca65Text(std::string_view name, std::span<const uint8_t> bytes, int perLine)
{
    std::string text = std::string(name) + ":" + LINE_END;
    const auto width = static_cast<size_t>(perLine);
    for (size_t at = 0; at < bytes.size(); ++at) {
        // The index within the line picks the opening: with perLine 2, bytes 0, 2 and 4 start a
        // line and the others follow a comma.
        text += at % width == 0 ? "  .byte $" : ",$";
        text += Hex(bytes[at]);
        if (at % width == width - 1)
            text += LINE_END;
    }
    return text;
}

// The count in the brackets comes from the span, so it agrees with the values written. An empty
// run gives "[0]={", a line end and "};".
std::string Cc65Text(std::string_view name, std::span<const uint8_t> bytes, Cc65Close close)
{
    std::string text
        = "const unsigned char " + std::string(name) + "[" + std::to_string(bytes.size()) + "]={" + LINE_END;
    for (size_t at = 0; at < bytes.size(); ++at) {
        text += "0x" + Hex(bytes[at]);
        const bool last = at + 1 == bytes.size();
        // With 16 bytes, index 15 both fills its line and is last, so `close` decides about the
        // comma. With 17 bytes, index 15 always gets its comma, and index 16 is last on a short
        // line and gets nothing after it.
        if (at % CC65_PER_LINE == CC65_PER_LINE - 1)
            text += last && close == Cc65Close::CommaDropped ? LINE_END : std::string(",") + LINE_END;
        else if (!last)
            text += ",";
    }
    return text + "};";
}

std::string SourceIdentifier(std::string_view fileName)
{
    std::string name;
    // Works by code point, not by byte, so a two-byte letter such as "é" gives one "_". The test
    // against 0x80 must come before the cast: 0x141 cut to a char could otherwise pass as "A".
    for (const uint32_t code : document::CodePoints(fileName))
        name += code < 0x80 && IsIdentifierCharacter(static_cast<char>(code)) ? static_cast<char>(code) : '_';
    // Runs on the replaced name, because replacement can create a reserved form: "--x" has become
    // "__x" here. The empty test comes first, as name[0] needs a character.
    if (name.empty() || (name[0] >= '0' && name[0] <= '9') || IsReserved(name))
        name.insert(name.begin(), '_');
    return name;
}

}  // namespace qor::formats
