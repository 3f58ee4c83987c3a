/*
 * Writes a tile-to-character table as text lines, and splits such a line into its two parts
 * without interpreting the number.
 */
#include "formats/kernels/TblText.h"

#include "formats/kernels/Hex.h"

namespace qor::formats {

std::string TblText(std::span<const std::string> characters)
{
    std::string text;
    for (size_t tile = 0; tile < characters.size(); ++tile) {
        const std::string& character = characters[tile];
        // Skipped tiles leave no line, so each line carries its own number.
        if (!character.empty() && character != NO_CHARACTER)
            text += Hex(static_cast<uint8_t>(tile)) + "=" + character + "\r\n";
    }
    return text;
}

std::optional<TblLine> SplitTblLine(std::span<const std::string> characters)
{
    // "3D==" splits into "3D" and "=", while "3D=" gives none. Adding 1 to the index, not
    // subtracting from the size, also handles an empty line.
    for (size_t equals = 0; equals + 1 < characters.size(); ++equals) {
        if (characters[equals] != "=")
            continue;
        TblLine line;
        for (size_t at = 0; at < equals; ++at)
            line.tile += characters[at];
        line.character = characters[equals + 1];
        return line;
    }
    return std::nullopt;
}

}  // namespace qor::formats
