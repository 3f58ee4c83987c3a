#pragma once
// "GEN8": the general header. Fields appear only from the format version that has them; the
// room order sits where that version puts it, and from version 14 the game speed follows 40
// reserved bytes after it. Words the runtime keeps without using are written as zeros.

#include "Writer.h"

namespace gamedata {

struct GeneralHeader {
    uint8_t quiet = 0;
    uint8_t formatVersion = 15;
    std::optional<std::string> configurationName;
    int32_t lastInstanceId = 100000;
    int32_t lastTileId = 10000000;
    int32_t gameId = 0;
    std::optional<std::string> projectName;
    int32_t generation = 2;  // version 8 and above; below, offset 44 holds the room order
    uint32_t windowWidth = 800;
    uint32_t windowHeight = 480;
    uint32_t windowFlags = 2;
    std::optional<std::string> displayName;  // version 10 and above
    uint64_t optionWord = ~uint64_t{0};      // version 12 and above
    std::vector<int32_t> roomOrder;
    float gameSpeed = 60.0f;  // version 14 and above
};

RecordHandle AddGeneralHeaderChunk(GameDataWriter& writer, const GeneralHeader& header);

}  // namespace gamedata
