#pragma once
// An action record, as event lists and time-line moments point at it: nine u32, the ninth (byte 32)
// holding the code index the event runs.

#include "Writer.h"

namespace gamedata {

RecordHandle AddActionRecord(GameDataWriter& writer, ChunkHandle chunk, int32_t codeIndex);

}  // namespace gamedata
