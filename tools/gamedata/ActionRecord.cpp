#include "ActionRecord.h"

namespace gamedata {

namespace {
constexpr uint32_t kActionWords = 9;
constexpr uint32_t kActionCodeWord = 8;
}  // namespace

RecordHandle AddActionRecord(GameDataWriter& writer, ChunkHandle chunk, int32_t codeIndex)
{
    const RecordHandle action = writer.AddRecord(chunk);
    writer.Edit(action).Zeros(4 * kActionCodeWord).S32(codeIndex).Zeros(4 * (kActionWords - kActionCodeWord - 1));
    return action;
}

}  // namespace gamedata
