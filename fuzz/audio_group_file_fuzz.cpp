// An audio group's file "audiogroup1.dat" from the program's folder, as audio_group_load reads it
// (AudioGroup_StartLoad: the header, the "AUDO" test, the list bound to the group's sounds, the
// loader thread), then the load's end on the tick, a play of each of the group's sounds, a few mixed
// blocks and the unload. The game data gives group 1 four sounds: WAVE in memory, Ogg decoded at
// load, Ogg kept compressed, and one whose list entry is the fifth. A file that loads plays finite
// and bounded output and unloads once its voices have stopped; a refused one leaves the group
// unloaded.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "AudioFuzz.h"
#include "Files/DS/DS_Tables.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"
#include "Files/IO/Async_Request.h"
#include "Files/Sound/AudioGroup.h"
#include "Files/GameData/Audio_Chunks.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_System.h"
#include "Files/Sound/Audio_Voice.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzSandbox.h"
#include "Writer.h"
#include "SoundChunk.h"

namespace {

constexpr int MOST_TICKS = 8;

// The game data's SOND chunk (four sounds of group 1) and an empty AUDO list for group 0.
struct GroupGame {
    GroupGame()
    {
        gamedata::GameDataWriter writer;
        const int32_t kinds[] = {0, 103, 102, 0};
        std::vector<std::optional<gamedata::SoundDefinition>> sounds;
        for (int32_t i = 0; i < 4; ++i)
            sounds.push_back(gamedata::SoundDefinition{"snd_" + std::to_string(i), kinds[i], "", 1.0f, 1, i == 3 ? 4 : i});
        gamedata::AddSoundChunk(writer, sounds);
        gamedata::AddAudioChunk(writer, {});
        image = writer.Write()->bytes;
        for (size_t offset = 8; offset + 8 <= image.size();) {
            uint32_t length = 0;
            std::memcpy(&length, image.data() + offset + 4, 4);
            const uint32_t body = static_cast<uint32_t>(offset + 8);
            if (std::memcmp(image.data() + offset, "SOND", 4) == 0)
                soundChunk = {GameData_ChunkId("SOND"), static_cast<uint32_t>(offset), body, length};
            if (std::memcmp(image.data() + offset, "AUDO", 4) == 0)
                audioList = body;
            offset += 8 + length;
        }
    }

    std::vector<uint8_t> image;
    GameDataChunk soundChunk{};
    uint32_t audioList = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzQuiet_Start();
    static GroupGame game;
    static const bool started = (FuzzSandbox_Start(), DS_InitLock(), true);
    (void)started;
    FuzzSandbox_WriteInput(FuzzArea::Bundle, "audiogroup1.dat", data, size);

    AudioFuzzEngine engine;
    AudioGroup_Create(2);
    const GameDataView view(game.image.data(), game.image.size());
    FuzzCheck(Audio_Load(view, game.soundChunk) && Audio_WAVs(game.image.data(), game.image.size(), game.audioList, 0));
    Audio_SetSwitches(true, false);
    Audio_Init();
    Audio_PrepareSounds();
    if (AudioGroup_StartLoad(1)) {
        AudioGroup_Get(1)->thread->Join();
        for (int tick = 0; tick < MOST_TICKS && !AudioGroup_IsLoaded(1); ++tick)
            Audio_Tick();
        FuzzCheck(AudioGroup_IsLoaded(1));
        for (int32_t sound = 0; sound < 4; ++sound)
            SoundPlayParams(sound, 1.0f, false).Play();
        engine.MixAndCheck();
        Audio_Tick();
        FuzzCheck(AudioGroup_Unload(1));
        for (int tick = 0; tick < MOST_TICKS && AudioGroup_Get(1)->state != AUDIO_GROUP_UNLOADED; ++tick) {
            engine.MixAndCheck();
            Audio_Tick();
        }
        // A streamed voice may still be fading: the group waits for it, its data kept until then.
        const AudioGroupRecord* group = AudioGroup_Get(1);
        FuzzCheck(group->state == AUDIO_GROUP_UNLOADING
            || (group->state == AUDIO_GROUP_UNLOADED && group->file == nullptr));
    } else {
        FuzzCheck(AudioGroup_Get(1)->state == AUDIO_GROUP_UNLOADED && AudioGroup_Get(1)->file == nullptr);
    }
    Audio_Shutdown();
    AudioGroup_DestroyAll();
    Audio_State().sounds.Clear();
    Audio_State().soundNames.Clear();
    Async_ProcessRequests([](int) {});
    return 0;
}
