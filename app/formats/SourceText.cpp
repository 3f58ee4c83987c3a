// The ca65 and cc65 texts of a run of bytes.

#include "formats/SourceText.h"

#include "formats/FormatFiles.h"

namespace qor::formats {

namespace {

// Both formats break lines with this one constant, so their outputs agree in CR LF.
constexpr const char* LINE_END = "\r\n";
constexpr size_t CC65_PER_LINE = 16;

}  // namespace

std::string Ca65Text(std::string_view name, std::span<const uint8_t> bytes, int perLine)
{
    std::string text = std::string(name) + ":" + LINE_END;
    // `perLine` must be above zero, since the remainder below divides by it.
    const auto width = static_cast<size_t>(perLine);
    for (size_t at = 0; at < bytes.size(); ++at) {
        text += at % width == 0 ? "  .byte $" : ",$";
        text += Hex(bytes[at]);
        // With perLine 4 and 6 bytes, indexes 0 and 4 open a line and only index 3 ends one, so
        // the text stops right after the sixth value.
        if (at % width == width - 1)
            text += LINE_END;
    }
    return text;
}

std::string Cc65Text(std::string_view name, std::span<const uint8_t> bytes, Cc65Close close)
{
    std::string text
        = "const unsigned char " + std::string(name) + "[" + std::to_string(bytes.size()) + "]={" + LINE_END;
    for (size_t at = 0; at < bytes.size(); ++at) {
        text += "0x" + Hex(bytes[at]);
        const bool last = at + 1 == bytes.size();
        // For 18 bytes, index 15 ends its line with a comma and index 17, the last, adds nothing.
        if (at % CC65_PER_LINE == CC65_PER_LINE - 1)
            text += last && close == Cc65Close::CommaDropped ? LINE_END : std::string(",") + LINE_END;
        else if (!last)
            text += ",";
    }
    return text + "};";
}

}  // namespace qor::formats
