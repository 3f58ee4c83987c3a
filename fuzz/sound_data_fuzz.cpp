// Sound data as a game's files hand it over. The first byte picks the reader (modulo 3):
//   0: a RIFF WAVE image (WAV_CreateBuffer);
//   1: an Ogg Vorbis file in memory (Ogg_StreamInfo, then DecompressOgg);
//   2: the sound chunks: the rest is a file image whose u32s at 0 and 4 are the offsets of the SOND
//      body and of the AUDO list (Audio_Load, Audio_WAVs), then every sound is prepared and played.
// Whatever the bytes, a buffer made over the input lies inside it (or is a copy of its own), and the
// mixed output of a few blocks is finite and bounded.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"
#include "Files/GameData/Audio_Chunks.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_System.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/Audio_WAV.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "AudioFuzz.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"

namespace {

void CheckBufferInside(uint32_t buffer, const std::vector<uint8_t>& bytes)
{
    if (buffer == 0)
        return;
    const ALbuffer* record = alcGetCurrentContext()->FindBuffer(buffer);
    FuzzCheck(record != nullptr);
    // Misaligned 16-bit samples are played from a copy of their own.
    if ((record->flags & ALBUFFER_OWNS_DATA) != 0)
        return;
    const auto* start = static_cast<const uint8_t*>(record->data);
    FuzzCheck(start >= bytes.data() && record->size <= bytes.size()
        && static_cast<size_t>(start - bytes.data()) <= bytes.size() - record->size);
}

void ReadChunks(std::vector<uint8_t>& image)
{
    if (image.size() < 8)
        return;
    uint32_t soundBody = 0, listOffset = 0;
    std::memcpy(&soundBody, image.data(), 4);
    std::memcpy(&listOffset, image.data() + 4, 4);
    const GameDataView view(image.data(), image.size());
    const GameDataChunk chunk{GameData_ChunkId("SOND"), 0, soundBody, 0};
    if (!Audio_Load(view, chunk) || !Audio_WAVs(image.data(), image.size(), listOffset, 0))
        return;
    Audio_SetSwitches(true, false);
    Audio_Init();
    Audio_PrepareSounds();
    for (size_t sound = 0; sound < Audio_State().sounds.Length() && sound < 8; ++sound)
        SoundPlayParams(static_cast<int32_t>(sound), 1.0f, false).Play();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzQuiet_Start();
    if (size < 1)
        return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);

    AudioFuzzEngine engine;

    switch (data[0] % 3) {
    case 0: {
        const uint32_t buffer = WAV_CreateBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
        CheckBufferInside(buffer, bytes);
        break;
    }
    case 1: {
        cAudio_Sound sound;
        sound.compressedData = bytes.data();
        sound.compressedLength = static_cast<uint32_t>(bytes.size());
        Ogg_StreamInfo(sound);
        const uint32_t buffer = DecompressOgg(sound);
        if (buffer != 0)
            alBufferSetOwnsData(buffer);
        break;
    }
    default:
        ReadChunks(bytes);
        for (const cAudio_Sound* sound : Audio_State().sounds)
            if (sound != nullptr && sound->alBuffer > 0 && sound->decodeAtLoad == 0)
                CheckBufferInside(static_cast<uint32_t>(sound->alBuffer), bytes);
        engine.MixAndCheck();
        Audio_Shutdown();
        break;
    }
    Audio_State().sounds.Clear();
    Audio_State().soundNames.Clear();
    return 0;
}
