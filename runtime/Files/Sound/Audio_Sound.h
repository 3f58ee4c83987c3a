#pragma once
// Sound records and the audio system's state: the sound asset table with its names, the voice and
// emitter tables, the source pool and the switches. One integer names any sound or voice: 0 to the
// asset count - 1 are assets, ids from AUDIO_VOICE_BASE on are voices. Main thread only; the tables
// are not locked.

#include <cstddef>
#include <cstdint>

#include "Files/Base/PointerArray.h"
#include "Files/Sound/GainRamp.h"

class CNoise;
class CEmitter;
struct AudioListener;

constexpr int32_t AUDIO_BUFFER_SOUND_BASE = 100000;
constexpr int32_t AUDIO_QUEUE_BASE = 200000;
constexpr int32_t AUDIO_STREAM_BASE = 300000;
constexpr int32_t AUDIO_VOICE_BASE = 400000;

class cAudio_Sound {
public:
    cAudio_Sound();
    ~cAudio_Sound();
    cAudio_Sound(const cAudio_Sound&) = delete;
    cAudio_Sound& operator=(const cAudio_Sound&) = delete;

    // Fills the record from a SOND record's fields.
    void LoadFromRecord(const char* file, int32_t loadKind, float volume, int32_t group, int32_t index);
    // Streamed or compressed sounds play through the Ogg player, the others from their AL buffer.
    bool UsesOgg() const { return streamed != 0 || compressed != 0; }
    // A streamed sound's file in the program's bundle, kept once found; false when it is not there.
    bool ResolvePath();
    // Starts the voice's source (or its stream); false when the sound cannot play.
    bool Play(CNoise* voice);
    // The loop end when set, else the length.
    double GetLoopLimit() const { return loopEnd > 0.0 ? loopEnd : length; }
    void SetLoopStart(double seconds);
    void SetLoopEnd(double seconds);

    char* fileName = nullptr;
    char* resolvedPath = nullptr;
    GainRamp gain;
    float pitch = 1.0f;
    double loopStart = 0.0;
    double loopEnd = 0.0;
    const uint8_t* data = nullptr;  // AUDO entry: u32 length, then the bytes (inside the file image)
    int32_t dataBuffer = 0;  // a buffer sound's data buffer
    int32_t audioIndex = 0;
    int32_t alBuffer = -1;
    uint8_t streamed = 0;
    uint8_t compressed = 0;
    uint8_t decodeAtLoad = 0;
    const uint8_t* compressedData = nullptr;
    uint32_t compressedLength = 0;
    float length = 0.0f;
    int32_t sampleRate = 0;
    int32_t channels = 1;
    int64_t sampleCount = 0;
    float trackPosition = 0.0f;
    int32_t audioGroup = 0;
    // A play queue's: the buffer data type of its data (1 u8, 4 s16), its channels (0 mono, 1 stereo,
    // 2 three-dimensional) and the voice that plays it.
    int32_t queueFormat = 0;
    int32_t queueChannels = 0;
    CNoise* queueVoice = nullptr;
    uint8_t isQueue = 0;
    // A destroyed stream: no longer found, deleted once no decoder uses it.
    uint8_t markedForDeletion = 0;
};

struct AudioState {
    bool enabled = false;
    bool noAudio = false;
    int32_t sourceCount = 128;
    uint32_t* sourceNames = nullptr;  // sourceCount entries once the sources exist
    int32_t voiceLimit = 127;
    uint32_t nextVoiceId = AUDIO_VOICE_BASE + 1;
    uint32_t defaultListenerMask = 1;
    int32_t falloffModel = 0;
    int64_t firstTickTime = 0;
    int64_t lastTickTime = 0;
    bool ticked = false;
    AudioListener* listener = nullptr;
    cOwningArrayDelete<cAudio_Sound*> sounds;
    cOwningArrayDelete<cAudio_Sound*> bufferSounds;
    cOwningArrayDelete<cAudio_Sound*> playQueues;
    cOwningArrayDelete<cAudio_Sound*> streams;
    cOwningArrayFree<char*> soundNames;
    cOwningArrayDelete<CNoise*> voices;
    cOwningArrayDelete<CEmitter*> emitters;
};

AudioState& Audio_State();
// Neither switched off by the game data nor by "-noaudio".
inline bool Audio_Running() { return Audio_State().enabled && !Audio_State().noAudio; }

// The sound named by a sound id, or none.
cAudio_Sound* Audio_GetSound(int32_t id);
inline bool Audio_IsQueueId(int32_t id) { return id >= AUDIO_QUEUE_BASE && id < AUDIO_STREAM_BASE; }
inline bool Audio_IsStreamId(int32_t id) { return id >= AUDIO_STREAM_BASE && id < AUDIO_VOICE_BASE; }
// Binds every asset of the group to its entry of the AUDO list at listOffset of the file image
// (the game data, or an audio-group file); an entry that leaves the image leaves its sound without data.
bool Audio_WAVs(const uint8_t* image, size_t size, uint32_t listOffset, int32_t group);
// Reads the AL error and prints it with the label (none: without it); true when there was one.
bool Audio_CheckALError(const char* label);

bool Audio_Exists(int32_t id);
const char* Audio_GetName(int32_t id);
int32_t Audio_GetType(int32_t id);
float Audio_GetSoundLength(int32_t id);
// The last sound asset of that name, -1 when none.
int32_t Audio_FindSoundByName(const char* name);
// Whether the game data's sound table holds a sound at that index, whose name the next gives.
bool Audio_SoundAssetExists(int32_t index);
const char* Audio_GetSoundName(int32_t index);
bool Audio_IsEnabled();
// The debug overlay's flag word: the audio view alone when on, nothing when off.
void Audio_SetDebug(bool on);
