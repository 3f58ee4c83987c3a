/*
 * Writes the bytecode table and the two tables that link names to places in the bytecode.
 * AddCodeChunk has to run first, since the CodeChunk it returns carries the record handles and the
 * bytecode start that the other two need to address a place. Those pass the places of each name to
 * LinkChain, which puts the count and first offset into the name's entry and adds fixups to the
 * code records for the distances. All three must get the same format version, or the links would
 * not match the bytecode.
 */
#include "CodeChunks.h"

namespace gamedata {

namespace {

constexpr uint8_t kNewBytecodeFormat = 15;

// Writes the first place's offset into the link entry and the chain distances into the bytecode.
// wordShift: where the chain word lies after the place; mask: the bits of that word it fills.
void LinkChain(GameDataWriter& writer, Record& linkEntry, const CodeChunk& code, std::span<const CodeReference> places,
    uint32_t wordShift, uint32_t mask)
{
    linkEntry.U32(static_cast<uint32_t>(places.size()));
    // A name that is used nowhere gets offset 0 and no chain.
    if (places.empty()) {
        linkEntry.U32(0);
        return;
    }
    linkEntry.Offset(code.entries.at(places.front().entry), code.bytecodeStart + places.front().position);
    for (size_t i = 0; i + 1 < places.size(); ++i) {
        const uint32_t here = code.bytecodeStart + places[i].position;
        // The distance is left to the writer as a fixup, since the two places may lie in different
        // records. It runs from place to place, not from the chain word: in format 14, positions 4
        // and 16 of one entry lie at bytes 12 and 24 of its record, and the word at byte 16 gets
        // 12.
        writer.Edit(code.entries.at(places[i].entry))
            .AddFixup({.position = here + wordShift,
                .target = Fixup::Target::Record,
                .targetIndex = code.entries.at(places[i + 1].entry).index,
                .addend = code.bytecodeStart + places[i + 1].position,
                .form = Fixup::Form::Distance,
                .anchor = here,
                .mask = mask});
    }
}

}  // namespace

CodeChunk AddCodeChunk(GameDataWriter& writer, std::span<const CodeEntry> entries, uint8_t formatVersion)
{
    const bool newFormat = formatVersion >= kNewBytecodeFormat;
    const ChunkHandle chunk = writer.AddChunk("CODE");
    // Added first so that the table opens the chunk; its offsets are filled in once the entries
    // have handles.
    const RecordHandle table = writer.AddRecord(chunk);
    CodeChunk code{.entries = {}, .bytecodeStart = newFormat ? 20u : 8u};
    for (const CodeEntry& entry : entries) {
        const RecordHandle handle = writer.AddRecord(chunk);
        Record& record = writer.Edit(handle);
        record.Text(writer.Text(entry.name)).U32(static_cast<uint32_t>(entry.bytecode.size()));
        // These four fields take 12 bytes and move the bytecode from 8 to 20. The 8 is the
        // distance from its own field, at 12, to the bytecode.
        if (newFormat)
            record.U16(entry.localsCount).U16(entry.argumentCount).S32(8).U32(0);
        record.Bytes(entry.bytecode);
        code.entries.push_back(handle);
    }
    writer.Edit(table).OffsetList(code.entries);
    return code;
}

void AddFunctionChunk(GameDataWriter& writer, const CodeChunk& code, std::span<const FunctionLink> functions,
    std::span<const CodeLocals> locals, uint8_t formatVersion)
{
    const bool newFormat = formatVersion >= kNewBytecodeFormat;
    Record& record = writer.Edit(writer.AddRecord(writer.AddChunk("FUNC")));
    if (newFormat)
        record.U32(static_cast<uint32_t>(functions.size()));
    for (const FunctionLink& function : functions) {
        record.Text(writer.Text(function.name));
        LinkChain(writer, record, code, function.occurrences, newFormat ? 0 : 4, 0xFFFFFFFFu);
    }
    if (!newFormat)
        return;
    record.U32(static_cast<uint32_t>(locals.size()));
    for (const CodeLocals& entry : locals) {
        record.U32(static_cast<uint32_t>(entry.locals.size())).Text(writer.Text(entry.codeName));
        for (const auto& [index, name] : entry.locals)
            record.S32(index).Text(writer.Text(name));
    }
}

void AddVariableChunk(GameDataWriter& writer, const CodeChunk& code, const VariableTable& table, uint8_t formatVersion)
{
    const bool newFormat = formatVersion >= kNewBytecodeFormat;
    Record& record = writer.Edit(writer.AddRecord(writer.AddChunk("VARI")));
    if (newFormat)
        record.U32(table.globalCount).U32(table.instanceCount).U32(table.flags);
    for (const VariableLink& variable : table.variables) {
        record.Text(writer.Text(variable.name));
        if (newFormat)
            record.S32(variable.instanceKind).S32(variable.variableId);
        // The mask leaves the top 4 bits of the operand word, or the top 3 in older formats, as
        // the bytecode has them.
        LinkChain(writer, record, code, variable.occurrences, 4, newFormat ? 0x0FFFFFFFu : 0x1FFFFFFFu);
    }
    // Twenty bytes are one entry of this format: name, kind, id, count and first offset.
    if (newFormat)
        record.Zeros(20);
}

}  // namespace gamedata
