#pragma once
// "TMLN": u32 count, count offsets of time-line records (0: no time line at that index).
// Time-line record: name text, s32 moment count M, then M moments {s32 step, offset of its action
// list}; an action list is {u32 count 1, offset of the action}.

#include "Writer.h"

namespace gamedata {

struct TimeLineMoment {
    int32_t step = 0;
    int32_t codeIndex = -1;
};

struct TimeLineDefinition {
    std::string name;
    std::vector<TimeLineMoment> moments;  // in increasing step order
};

// A slot without a value is written as offset 0.
void AddTimeLineChunk(GameDataWriter& writer, std::span<const std::optional<TimeLineDefinition>> timeLines);

}  // namespace gamedata
