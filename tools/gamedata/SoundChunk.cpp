/*
 * Turns sound definitions, audio group names and raw audio files into three chunks of the game
 * data, where a sound refers to its group and its audio entry by index, so the order of the names
 * and entries passed in must match those indices.
 */
#include "SoundChunk.h"

namespace gamedata {

void AddSoundChunk(GameDataWriter& writer, std::span<const std::optional<SoundDefinition>> sounds)
{
    AddSlotTableChunk(writer, "SOND", sounds, [&](ChunkHandle chunk, const SoundDefinition& sound) {
        const RecordHandle record = writer.AddRecord(chunk);
        writer.Edit(record)
            .Text(writer.Text(sound.name))
            .S32(sound.loadKind)
            .U32(0)
            .Text(writer.Text(sound.fileName))
            .U32(0)
            .F32(sound.volume)
            .U32(0)
            .S32(sound.group)
            .S32(sound.audioIndex);
        return record;
    });
}

void AddAudioGroupChunk(GameDataWriter& writer, std::span<const std::string> names)
{
    // The slot-table helper takes optional values, so each name is wrapped; no slot is empty here.
    std::vector<std::optional<std::string>> slots(names.begin(), names.end());
    AddSlotTableChunk(writer, "AGRP", std::span<const std::optional<std::string>>(slots),
        [&](ChunkHandle chunk, const std::string& name) {
            const RecordHandle record = writer.AddRecord(chunk);
            writer.Edit(record).Text(writer.Text(name));
            return record;
        });
}

void AddAudioChunk(GameDataWriter& writer, std::span<const std::vector<uint8_t>> entries)
{
    const ChunkHandle chunk = writer.AddChunk("AUDO");
    // The table record is added before the entries to stand ahead of them, but filled last, once
    // all their handles are known.
    const RecordHandle table = writer.AddRecord(chunk);
    std::vector<RecordHandle> slots;
    for (const std::vector<uint8_t>& entry : entries) {
        const RecordHandle record = writer.AddRecord(chunk);
        writer.Edit(record).U32(static_cast<uint32_t>(entry.size())).Bytes(entry);
        slots.push_back(record);
    }
    writer.Edit(table).OffsetList(slots);
}

}  // namespace gamedata
