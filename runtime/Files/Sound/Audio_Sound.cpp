/*
 * Keeps the state shared by the audio system and the sounds in it, and answers questions about
 * them by id. A sound is first filled from its record, then given its bytes by Audio_WAVs, and
 * later started on a voice by Play. Ids are split into ranges, with assets counting from 0 and
 * buffer sounds, queues, streams and voices each from a base of their own; Audio_GetSound maps all
 * but voices to their objects. Some answers, such as a sound's length and its resolved path, are
 * worked out on the first request and then kept in the sound.
 */
#include "Files/Sound/Audio_Sound.h"

#include <algorithm>
#include <cstring>

#include "Files/Debug/Console.h"
#include "Files/Function/Function_Debug.h"
#include "Files/Sound/AudioGroup.h"
#include "Files/IO/Sandbox.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_OggPlayer.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

// The overlay's bit of the audio view.
constexpr uint32_t AUDIO_DEBUG_VIEW_FLAG = 0x10;

// Null stays null. The copy is released with MemoryManager_Free, as the destructor does for both
// texts of a sound.
char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MEM_ALLOC(size));
    std::memcpy(copy, text, size);
    return copy;
}

// The flags of a SOND record's load kind: streamed, compressed, decoded at load.
void ApplyLoadKind(cAudio_Sound& sound, int32_t kind)
{
    // Only sets flags and clears none, so the caller zeroes them first. Kinds outside these cases,
    // such as 0 and 101, leave all three at zero.
    if (kind >= 1 && kind <= 100) {
        sound.streamed = 1;
        sound.compressed = 1;
    } else if (kind == 102) {
        sound.compressed = 1;
    } else if (kind == 103) {
        sound.decodeAtLoad = 1;
    }
}

}  // namespace

// Built on the first call and shared by every user of the audio system.
AudioState& Audio_State()
{
    static AudioState state;
    return state;
}

cAudio_Sound::cAudio_Sound() { gain.Init(1.0f); }

cAudio_Sound::~cAudio_Sound()
{
    MemoryManager_Free(fileName);
    MemoryManager_Free(resolvedPath);
    // Zero means the sound has no buffer. The data pointer is not freed here, because Audio_WAVs
    // points it into the loaded image, which the sound does not own.
    if (alBuffer > 0 && alIsBuffer(static_cast<uint32_t>(alBuffer))) {
        const uint32_t buffer = static_cast<uint32_t>(alBuffer);
        alDeleteBuffers(1, &buffer);
    }
}

// Can run again on a sound already filled, so the old texts are freed first. For that reason file
// must not be the sound's own fileName, which is gone before the copy is made.
void cAudio_Sound::LoadFromRecord(const char* file, int32_t loadKind, float volume, int32_t group, int32_t index)
{
    MemoryManager_Free(fileName);
    MemoryManager_Free(resolvedPath);
    resolvedPath = nullptr;
    fileName = CopyText(file);
    gain.Init(volume);
    pitch = 1.0f;
    audioIndex = index;
    data = nullptr;
    alBuffer = 0;
    // A length that is not positive counts as unmeasured, and Audio_GetSoundLength works it out
    // when asked.
    length = -1.0f;
    sampleRate = 0;
    sampleCount = 0;
    channels = 1;
    trackPosition = 0.0f;
    audioGroup = group;
    streamed = compressed = decodeAtLoad = 0;
    ApplyLoadKind(*this, loadKind);
    compressedData = nullptr;
    compressedLength = 0;
}

bool cAudio_Sound::Play(CNoise* voice)
{
    bool started = false;
    if (Audio_State().noAudio)
        return false;
    // The order decides: a queue plays through its source whatever else is set, then comes the Ogg
    // player, and a plain AL buffer is used only when neither applies.
    if (isQueue != 0) {
        alSetNextPlayMask(voice->listenerMask);
        alSourcePlay(voice->Source());
        started = true;
    } else if (UsesOgg()) {
        started = Ogg_Player().PlaySound(this, voice, -1) != -1;
    } else if (alBuffer > 0) {
        alBufferSetName(static_cast<uint32_t>(alBuffer), fileName);
        alSourcePlay(voice->Source());
        started = true;
    }
    // The voice is marked as playing only once something has started. Otherwise it is taken off
    // its emitter, so the emitter does not keep a voice that never played.
    if (started) {
        voice->stopped = false;
        voice->oggPlayed = UsesOgg();
        voice->active = true;
    } else if (voice->emitter != nullptr) {
        voice->emitter->RemoveVoice(voice);
    }
    return started;
}

bool cAudio_Sound::ResolvePath()
{
    // Only success is remembered; after a failure the next call looks for the file again.
    if (resolvedPath != nullptr)
        return true;
    char path[1024];
    // LoadSave_BundlePath returns 0 on success. An empty path or a file that is not in the bundle
    // also counts as unresolved.
    if (fileName == nullptr || LoadSave_BundlePath(path, sizeof path, fileName) != 0 || path[0] == '\0'
        || !LoadSave_BundleFileExists(fileName))
        return false;
    resolvedPath = CopyText(path);
    return true;
}

void cAudio_Sound::SetLoopStart(double seconds) { loopStart = std::min(std::max(seconds, 0.0), GetLoopLimit()); }

void cAudio_Sound::SetLoopEnd(double seconds)
{
    // A positive end is never placed before the loop start, while zero or less gives 0. With a
    // length of 10 and a loop start of 4, asking for 2 gives 4, 12 gives 10 and 0 gives 0.
    const double lower = seconds > 0.0 ? loopStart : 0.0;
    loopEnd = std::min(std::max(seconds, lower), static_cast<double>(length));
}

cAudio_Sound* Audio_GetSound(int32_t id)
{
    const AudioState& state = Audio_State();
    const auto slotOf = [id](const cOwningArrayDelete<cAudio_Sound*>& table, int32_t base) -> cAudio_Sound* {
        // Subtracting in 64 bits keeps an id far below the base from overflowing; it gives a
        // negative slot and so null.
        const int64_t slot = int64_t{id} - base;
        return slot >= 0 && slot < static_cast<int64_t>(table.Length()) ? table[static_cast<size_t>(slot)] : nullptr;
    };
    if (id >= 0 && static_cast<size_t>(id) < state.sounds.Length())
        return state.sounds[static_cast<size_t>(id)];
    if (id >= AUDIO_BUFFER_SOUND_BASE && id < AUDIO_QUEUE_BASE)
        return slotOf(state.bufferSounds, AUDIO_BUFFER_SOUND_BASE);
    if (Audio_IsQueueId(id))
        return slotOf(state.playQueues, AUDIO_QUEUE_BASE);
    if (Audio_IsStreamId(id)) {
        cAudio_Sound* stream = slotOf(state.streams, AUDIO_STREAM_BASE);
        // A stream marked for deletion is still in its table but counts as gone for anyone asking
        // by id.
        return stream != nullptr && stream->markedForDeletion == 0 ? stream : nullptr;
    }
    return nullptr;
}

namespace {

bool ReadU32At(const uint8_t* image, size_t size, uint64_t offset, uint32_t* out)
{
    // Written as a subtraction after the first check, so an offset near the top of the range
    // cannot wrap past the test.
    if (offset > size || size - offset < 4)
        return false;
    // The lowest byte comes first: 78 56 34 12 reads as 0x12345678. The top byte is made unsigned
    // before its shift, as it could otherwise reach the sign bit of an int.
    const uint8_t* bytes = image + offset;
    *out = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

}  // namespace

// Returns false only when the count cannot be read; a sound whose entry fails is skipped and the
// rest go on. The image has to outlive the sounds, since they point into it.
bool Audio_WAVs(const uint8_t* image, size_t size, uint32_t listOffset, int32_t group)
{
    LoaderConsole->Output("Audio_WAVs()\n");
    uint32_t count = 0;
    if (!ReadU32At(image, size, listOffset, &count))
        return false;
    // Without audio groups every sound is moved to group 0, so a call for group 0 reaches them
    // all.
    const bool grouped = AudioGroup_Count() > 0;
    for (size_t slot = 0; slot < Audio_State().sounds.Length(); ++slot) {
        cAudio_Sound* sound = Audio_State().sounds[slot];
        if (sound == nullptr)
            continue;
        if (!grouped)
            sound->audioGroup = 0;
        if (sound->audioGroup != group)
            continue;
        // Cleared before the checks, so a sound skipped below has no data instead of a pointer
        // from an earlier load.
        sound->data = nullptr;
        uint32_t entry = 0, length = 0;
        // The list is a count followed by 4-byte offsets, so index 3 is read at listOffset + 16.
        // An offset of 0 means there is no audio for that index.
        if (sound->audioIndex < 0 || static_cast<uint32_t>(sound->audioIndex) >= count
            || !ReadU32At(image, size, listOffset + 4 + uint64_t(sound->audioIndex) * 4, &entry) || entry == 0)
            continue;
        // The successful read proves that four bytes fit at entry, so size - entry - 4 cannot go
        // below zero.
        if (!ReadU32At(image, size, entry, &length) || length > size - entry - 4) {
            DebugConsole->Output("The audio data of %s leaves its file\n", Audio_GetName(static_cast<int32_t>(slot)));
            continue;
        }
        // Points at the length word, with the audio bytes starting four bytes further on.
        sound->data = image + entry;
    }
    return true;
}

bool Audio_CheckALError(const char* label)
{
    // Reading the error also clears it, so one left by an earlier call would be reported under
    // this label.
    const uint32_t error = alGetError();
    if (error == AL_NO_ERROR)
        return false;
    if (label != nullptr)
        DebugConsole->Output("OpenAL error: %d (%s)\n", static_cast<int>(error), label);
    else
        DebugConsole->Output("OpenAL error: %d\n", static_cast<int>(error));
    return true;
}

bool Audio_Exists(int32_t id)
{
    if (Audio_State().noAudio)
        return false;
    // A voice exists only while it plays, whereas a queue or an asset exists as long as its slot
    // is filled.
    if (id >= AUDIO_VOICE_BASE) {
        const CNoise* voice = Audio_FindVoice(id);
        return voice != nullptr && Audio_VoiceIsPlaying(voice);
    }
    if (Audio_IsQueueId(id))
        return Audio_GetSound(id) != nullptr;
    // Ids of buffer sounds are looked for among the assets, as they always were.
    const AudioState& state = Audio_State();
    return id >= 0 && static_cast<size_t>(id) < state.sounds.Length() && state.sounds[static_cast<size_t>(id)] != nullptr;
}

const char* Audio_GetName(int32_t id)
{
    const AudioState& state = Audio_State();
    if (!state.enabled)
        return "<undefined>";
    if (id >= AUDIO_VOICE_BASE) {
        const CNoise* voice = Audio_FindVoice(id);
        // A voice goes by the name of its sound. An unknown voice becomes -1, which fails the
        // range check below.
        id = voice != nullptr ? voice->soundId : -1;
    }
    if (id >= 0 && static_cast<size_t>(id) < state.soundNames.Length() && state.soundNames[static_cast<size_t>(id)])
        return state.soundNames[static_cast<size_t>(id)];
    return "<undefined>";
}

int32_t Audio_GetType(int32_t id)
{
    if (Audio_State().noAudio)
        return -1;
    const cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr)
        return -1;
    return sound->streamed != 0 ? 1 : 0;
}

float Audio_GetSoundLength(int32_t id)
{
    if (!Audio_Running())
        return -1.0f;
    if (id >= AUDIO_VOICE_BASE) {
        const CNoise* voice = Audio_FindVoice(id);
        id = voice != nullptr ? voice->soundId : -1;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr)
        return -1.0f;
    // A length once measured is kept, so the stream or buffer is not queried again.
    if (sound->length > 0.0f)
        return sound->length;
    if (sound->UsesOgg()) {
        // A failed read stores 0, which does not count as measured, so the next call tries again.
        if (!Ogg_StreamInfo(*sound))
            sound->length = 0.0f;
        return sound->length;
    }
    if (sound->alBuffer <= 0)
        return sound->length;
    int32_t size = 0, bits = 0, channels = 0, frequency = 0;
    const uint32_t buffer = static_cast<uint32_t>(sound->alBuffer);
    alGetBufferi(buffer, AL_SIZE, &size);
    alGetBufferi(buffer, AL_BITS, &bits);
    alGetBufferi(buffer, AL_CHANNELS, &channels);
    alGetBufferi(buffer, AL_FREQUENCY, &frequency);
    // One error check covers all four queries. The limits also protect the division below: fewer
    // than 8 bits would make bits / 8 zero.
    if (alGetError() != AL_NO_ERROR || channels <= 0 || bits < 8 || frequency <= 0)
        return -1.0f;
    // Bytes per channel over bytes per sample gives the frames: 176400 bytes of 16-bit stereo are
    // 88200 per channel and 44100 frames, or 1 s at 44100 Hz.
    sound->length = static_cast<float>((size / channels) / (bits / 8)) / static_cast<float>(frequency);
    return sound->length;
}

int32_t Audio_FindSoundByName(const char* name)
{
    const AudioState& state = Audio_State();
    int32_t found = -1;
    for (size_t index = 0; index < state.soundNames.Length(); ++index) {
        // The search goes on after a match, so the last of several equal names wins. The name must
        // not be null.
        if (state.soundNames[index] != nullptr && std::strcmp(state.soundNames[index], name) == 0)
            found = static_cast<int32_t>(index);
    }
    return found;
}

bool Audio_SoundAssetExists(int32_t index)
{
    const AudioState& state = Audio_State();
    return index >= 0 && static_cast<size_t>(index) < state.soundNames.Length()
        && state.soundNames[static_cast<size_t>(index)] != nullptr;
}

// The index is not checked here; Audio_SoundAssetExists tells whether it is in range and has a
// name.
const char* Audio_GetSoundName(int32_t index) { return Audio_State().soundNames[static_cast<size_t>(index)]; }

bool Audio_IsEnabled() { return Audio_State().enabled; }

// Assigns the whole set of overlay flags, so the bits of other views are cleared whether this is
// switched on or off.
void Audio_SetDebug(bool on) { g_DebugOverlayFlags = on ? AUDIO_DEBUG_VIEW_FLAG : 0; }
