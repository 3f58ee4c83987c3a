#pragma once
// "SOND": u32 count, count offsets of sound records (0: no sound at that index). Sound record, 36
// bytes: name text, s32 load kind (0 WAVE data, 1-100 streamed from its file, 102 Ogg kept compressed,
// 103 Ogg decoded at load), u32 0, file-name text, u32 0, f32 volume, u32 0, s32 audio group, s32
// audio index (entry of the "AUDO" list).
// "AUDO": u32 count, count offsets of entries {u32 byte length, the bytes of a RIFF WAVE or Ogg
// Vorbis file}.

#include "Writer.h"

namespace gamedata {

struct SoundDefinition {
    std::string name;
    int32_t loadKind = 0;
    std::string fileName;
    float volume = 1.0f;
    int32_t group = 0;
    int32_t audioIndex = 0;
};

// "AGRP": u32 count, count offsets of records {name text}.
void AddAudioGroupChunk(GameDataWriter& writer, std::span<const std::string> names);
// A slot without a value is written as offset 0.
void AddSoundChunk(GameDataWriter& writer, std::span<const std::optional<SoundDefinition>> sounds);
// Each entry is one file's bytes, as they stand.
void AddAudioChunk(GameDataWriter& writer, std::span<const std::vector<uint8_t>> entries);

}  // namespace gamedata
