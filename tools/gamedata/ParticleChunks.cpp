/*
 * Turns emitter and system definitions into two chunks of the same shape: a table record followed
 * by one record per definition. Both go through one template, which takes a callback that fills
 * the fields. Records keep the order of the input spans, and that order is what gives emitters the
 * indices used by systems and by the death and step types.
 */
#include "ParticleChunks.h"

namespace gamedata {

namespace {

// Appends 44 four-byte fields, 176 bytes in all; the reader finds them by position, so the order
// of calls is the format.
void WriteEmitter(GameDataWriter& writer, Record& record, const ParticleEmitterDefinition& emitter)
{
    record.Text(writer.Text(emitter.name))
        .S32(emitter.mode)
        .S32(emitter.number)
        .S32(emitter.distribution)
        .S32(emitter.regionShape)
        .F32(emitter.x)
        .F32(emitter.y)
        .F32(emitter.width)
        .F32(emitter.height)
        .U32(0)
        .S32(emitter.sprite)
        .S32(emitter.shape)
        .F32(emitter.startImage);
    for (uint32_t colour : emitter.colours)
        record.U32(colour);
    record.Bool32(emitter.additive).F32(emitter.lifeMin).F32(emitter.lifeMax).F32(emitter.scaleX).F32(emitter.scaleY);
    for (float value : emitter.size)
        record.F32(value);
    for (float value : emitter.speed)
        record.F32(value);
    record.F32(emitter.gravityAmount).F32(emitter.gravityDirection);
    for (float value : emitter.direction)
        record.F32(value);
    for (float value : emitter.orientation)
        record.F32(value);
    record.Bool32(emitter.relative)
        .S32(emitter.deathType)
        .S32(emitter.deathNumber)
        .S32(emitter.stepType)
        .S32(emitter.stepNumber);
}

template <typename Definition, typename Write>
void AddTable(GameDataWriter& writer, std::string_view id, std::span<const Definition> entries, Write write)
{
    const ChunkHandle chunk = writer.AddChunk(id);
    // Added before the entries so that it leads the chunk, but filled last, once their handles
    // exist. No entries still give a table with count 0.
    const RecordHandle table = writer.AddRecord(chunk);
    std::vector<RecordHandle> records;
    for (const Definition& entry : entries) {
        records.push_back(writer.AddRecord(chunk));
        write(writer.Edit(records.back()), entry);
    }
    writer.Edit(table).U32(1).OffsetList(records);
}

}  // namespace

void AddParticleChunks(GameDataWriter& writer, std::span<const ParticleEmitterDefinition> emitters,
    std::span<const ParticleSystemDefinition> systems)
{
    AddTable(writer, "PSEM", emitters,
        [&](Record& record, const ParticleEmitterDefinition& emitter) { WriteEmitter(writer, record, emitter); });
    AddTable(writer, "PSYS", systems, [&](Record& record, const ParticleSystemDefinition& system) {
        // Five words precede the indices, so a system of three emitters takes 32 bytes.
        record.Text(writer.Text(system.name)).U32(0).U32(0).U32(0).U32(static_cast<uint32_t>(system.emitters.size()));
        for (int32_t emitter : system.emitters)
            record.S32(emitter);
    });
}

}  // namespace gamedata
