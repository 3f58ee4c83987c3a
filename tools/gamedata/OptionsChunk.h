#pragma once
// "OPTN" in its newer layout (negative marker, layout version 2): a 64-bit flag word, the
// integer options, the window colour, one text, and the constants as {name, value} text pairs.

#include "Writer.h"

#include <utility>

namespace gamedata {

struct GameOptions {
    uint64_t flags = 0;
    int32_t optionA = 0;
    uint32_t windowColour = 0;
    int32_t optionB = 0;
    int32_t optionC = 0;
    std::optional<std::string> text;
    int32_t optionD = 0;
    std::vector<std::pair<std::string, std::string>> constants;  // in file order
};

RecordHandle AddOptionsChunk(GameDataWriter& writer, const GameOptions& options);

}  // namespace gamedata
