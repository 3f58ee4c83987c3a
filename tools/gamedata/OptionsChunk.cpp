/*
 * Writes the options as one run of fields in a fixed order, so the sequence of chained calls is
 * itself the file layout and moving one call shifts everything after it.
 */
#include "OptionsChunk.h"

namespace gamedata {

namespace {
constexpr uint32_t kNewLayoutMarker = 0x80000000u;
constexpr uint32_t kLayoutVersion = 2;
}  // namespace

RecordHandle AddOptionsChunk(GameDataWriter& writer, const GameOptions& options)
{
    const RecordHandle handle = writer.AddRecord(writer.AddChunk("OPTN"));
    Record& record = writer.Edit(handle);
    record.U32(kNewLayoutMarker)
        .U32(kLayoutVersion)
        .U64(options.flags)
        .S32(options.optionA)
        .U32(options.windowColour)
        .Zeros(12)
        .S32(options.optionB)
        .S32(options.optionC)
        .Zeros(8)
        .Text(writer.OptionalText(options.text))
        .S32(options.optionD)
        .U32(static_cast<uint32_t>(options.constants.size()));
    // The count just written must equal the number of pairs appended here; with no constants the
    // record ends at a zero count.
    for (const auto& [name, value] : options.constants)
        record.Text(writer.Text(name)).Text(writer.Text(value));
    return handle;
}

}  // namespace gamedata
