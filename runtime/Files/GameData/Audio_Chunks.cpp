/*
 * Turns the three sound chunks into the global audio state when the game-data walk reaches them.
 * The loaders must be registered before that walk, because a chunk without one is logged and
 * skipped. Offsets inside the chunks count from the start of the file, and the view checks each
 * read against the image. A failed read returns false and leaves the entries loaded before it in
 * place.
 */
#include "Files/GameData/Audio_Chunks.h"

#include <cstring>

#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"
#include "Files/Sound/AudioGroup.h"
#include "Files/Sound/Audio_Sound.h"

namespace {

// The offsets of the fields of a SOND record.
constexpr uint32_t RECORD_NAME = 0;
constexpr uint32_t RECORD_KIND = 4;
constexpr uint32_t RECORD_FILE = 12;
constexpr uint32_t RECORD_VOLUME = 20;
constexpr uint32_t RECORD_GROUP = 28;
constexpr uint32_t RECORD_INDEX = 32;
// The last field read starts at 32 and takes 4 bytes, which makes 36; the words at 8, 16 and 24
// are not read.
constexpr uint32_t RECORD_SIZE = 36;

// The copy includes the closing zero and belongs to the name table; text must not be null.
char* CopyName(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MEM_ALLOC(size));
    std::memcpy(copy, text, size);
    return copy;
}

// Reads every field and both texts before touching the tables, so a damaged record leaves its slot
// as it was.
bool LoadRecord(const GameDataView& file, uint32_t offset, size_t slot)
{
    const char* name = nullptr;
    const char* fileName = nullptr;
    uint32_t nameOffset = 0, fileOffset = 0;
    int32_t kind = 0, group = 0, index = 0;
    float volume = 0.0f;
    if (!file.Require(offset, RECORD_SIZE, "a sound record") || !file.U32(offset + RECORD_NAME, &nameOffset, "a sound name")
        || !file.S32(offset + RECORD_KIND, &kind, "a sound kind")
        || !file.U32(offset + RECORD_FILE, &fileOffset, "a sound file name")
        || !file.F32(offset + RECORD_VOLUME, &volume, "a sound volume")
        || !file.S32(offset + RECORD_GROUP, &group, "a sound group")
        || !file.S32(offset + RECORD_INDEX, &index, "a sound's audio index")
        || !file.Text(nameOffset, &name, "a sound name") || !file.Text(fileOffset, &fileName, "a sound file name"))
        return false;
    AudioState& state = Audio_State();
    auto* sound = new cAudio_Sound();
    sound->LoadFromRecord(fileName, kind, volume, group, index);
    // The slot may still hold a sound from an earlier load, which is released before its pointer
    // is overwritten.
    state.sounds.DisposeItem(slot);
    state.sounds[slot] = sound;
    state.soundNames.DisposeItem(slot);
    state.soundNames[slot] = name != nullptr ? CopyName(name) : nullptr;
    return true;
}

bool LoadSOND(const GameDataView& file, const GameDataChunk& chunk) { return Audio_Load(file, chunk); }

bool LoadAUDO(const GameDataView& file, const GameDataChunk& chunk)
{
    return Audio_WAVs(file.Base(), file.Size(), chunk.body, 0);
}

// The groups' names: u32 count, then offsets of records whose first word is the name's offset.
bool LoadAGRP(const GameDataView& file, const GameDataChunk& chunk)
{
    LoaderConsole->Output("AudioGroup_Load()\n");
    uint32_t count = 0;
    // The 64-bit product matters: a count of 0x40000000 times 4 would wrap to 0 in 32 bits and
    // pass the check.
    if (!file.U32(chunk.body, &count, "the audio group count")
        || !file.Require(chunk.body + 4, uint64_t(count) * 4, "the audio group offsets"))
        return false;
    if (count == 0)
        return true;
    AudioGroup_Create(static_cast<int32_t>(count));
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t record = 0, nameOffset = 0;
        const char* name = nullptr;
        // The result can be ignored, as the whole offset table was checked above.
        file.U32(chunk.body + 4 + uint64_t(index) * 4, &record, "an audio group offset");
        // A zero offset is a group without a record: it keeps its index and gets a null name.
        if (record != 0
            && (!file.U32(record, &nameOffset, "an audio group record") || !file.Text(nameOffset, &name, "an audio group name")))
            return false;
        AudioGroup_SetName(AudioGroup_Get(static_cast<int32_t>(index)), name);
    }
    return true;
}

}  // namespace

bool Audio_Load(const GameDataView& file, const GameDataChunk& chunk)
{
    LoaderConsole->Output("Audio_Load()\n");
    uint32_t count = 0;
    if (!file.U32(chunk.body, &count, "the sound count") || !file.Require(chunk.body + 4, uint64_t(count) * 4, "the sound offsets"))
        return false;
    AudioState& state = Audio_State();
    // Both tables get the same length, so one slot number finds a sound and its name.
    state.sounds.SetLength(count);
    state.soundNames.SetLength(count);
    for (uint32_t slot = 0; slot < count; ++slot) {
        uint32_t offset = 0;
        file.U32(chunk.body + 4 + uint64_t(slot) * 4, &offset, "a sound offset");
        // A zero offset marks an empty slot. It is cleared but kept, so later sounds hold their
        // indices.
        if (offset == 0) {
            state.sounds.DisposeItem(slot);
            state.soundNames.DisposeItem(slot);
        } else if (!LoadRecord(file, offset, slot)) {
            return false;
        }
    }
    return true;
}

// Stops at the first registration that fails, leaving the later chunks without a loader.
bool Audio_RegisterChunkLoaders()
{
    return GameData_RegisterChunkLoader("SOND", LoadSOND) && GameData_RegisterChunkLoader("AGRP", LoadAGRP)
        && GameData_RegisterChunkLoader("AUDO", LoadAUDO);
}
