/*
 * Writes the GEN8 chunk as one record whose fields are appended strictly in file order, each
 * version test adding the words that version has. Fields carry no tag, so one word too many or too
 * few shifts everything after it.
 */
#include "HeaderChunk.h"

namespace gamedata {

RecordHandle AddGeneralHeaderChunk(GameDataWriter& writer, const GeneralHeader& header)
{
    const RecordHandle handle = writer.AddRecord(writer.AddChunk("GEN8"));
    Record& record = writer.Edit(handle);
    const uint8_t version = header.formatVersion;
    // Quiet takes the low byte and the version the next one: quiet 1 with version 15 gives 0x0F01.
    record.U32(header.quiet | uint32_t{version} << 8)
        .U32(0)
        .Text(writer.OptionalText(header.configurationName))
        .S32(header.lastInstanceId)
        .S32(header.lastTileId)
        .S32(header.gameId)
        .Zeros(16)
        .Text(writer.OptionalText(header.projectName));
    if (version >= 8) {
        record.S32(header.generation)
            .Zeros(12)
            .U32(header.windowWidth)
            .U32(header.windowHeight)
            .U32(header.windowFlags)
            .Zeros(4 + 16 + 8);
        if (version >= 10)
            record.Text(writer.OptionalText(header.displayName));
        if (version >= 11)
            record.U64(0);
        if (version >= 12)
            record.U64(header.optionWord);
        if (version >= 13)
            record.U32(0);
        if (version >= 14)
            record.U32(0);
    }
    // Below version 8 the count lands at offset 44: 4 + 4 + 4 + 12 + 16 + 4.
    record.U32(static_cast<uint32_t>(header.roomOrder.size()));
    for (int32_t room : header.roomOrder)
        record.S32(room);
    if (version >= 14)
        record.Zeros(40).F32(header.gameSpeed);
    return handle;
}

}  // namespace gamedata
