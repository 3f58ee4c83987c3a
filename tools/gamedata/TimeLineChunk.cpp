/*
 * Gives each time line its main record, then a list and an action for each moment, and fills the
 * main record once the list handles are known.
 */
#include "TimeLineChunk.h"

#include "ActionRecord.h"

namespace gamedata {

void AddTimeLineChunk(GameDataWriter& writer, std::span<const std::optional<TimeLineDefinition>> timeLines)
{
    AddSlotTableChunk(writer, "TMLN", timeLines, [&](ChunkHandle chunk, const TimeLineDefinition& timeLine) {
        const RecordHandle record = writer.AddRecord(chunk);
        std::vector<RecordHandle> lists;
        for (const TimeLineMoment& moment : timeLine.moments) {
            const RecordHandle list = writer.AddRecord(chunk);
            const RecordHandle action = AddActionRecord(writer, chunk, moment.codeIndex);
            writer.Edit(list).U32(1).Offset(action);
            lists.push_back(list);
        }
        Record& fields = writer.Edit(record);
        fields.Text(writer.Text(timeLine.name)).S32(static_cast<int32_t>(timeLine.moments.size()));
        // List k was made from moment k, so both loops must keep the same order; without moments
        // the record ends after the count 0.
        for (size_t k = 0; k < lists.size(); ++k)
            fields.S32(timeLine.moments[k].step).Offset(lists[k]);
        return record;
    });
}

}  // namespace gamedata
