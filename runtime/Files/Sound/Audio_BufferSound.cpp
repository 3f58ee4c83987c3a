/*
 * Turns ranges of data buffers into AL buffers that play as sounds, and streams such sounds one
 * after another through play queues. Buffer sounds and queues live in two slot tables of the audio
 * state, and an id is the table's base plus the slot. A queue gets its voice with its first
 * buffer; as the source finishes buffers, Audio_ProcessQueues unqueues them, frees their sounds
 * and posts an event for each. Every buffer sound counts as a use of its data buffer from its
 * creation until it is freed.
 */
#include "Files/Sound/Audio_BufferSound.h"

#include <algorithm>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "Files/Value/Error.h"

namespace {

constexpr int QUEUE_BUFFER_EVENT = 74;
constexpr size_t BUFFER_SOUND_GROWTH = 16;
constexpr int32_t QUEUE_PRIORITY = 10;

bool ValidFormat(int32_t format) { return format == buffer_u8 || format == buffer_s16; }
// Only 1 is stereo; 0 and 2 both store a single channel.
bool ValidChannels(int32_t channels) { return channels >= 0 && channels <= 2; }

// Three-dimensional data plays as mono.
int32_t FormatOf(int32_t format, int32_t channels)
{
    const bool stereo = channels == 1;
    if (format == buffer_u8)
        return stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// The first empty slot of the table, which grows by the step when there is none.
size_t FreeSlot(cOwningArrayDelete<cAudio_Sound*>& table, size_t growth)
{
    // Freed slots are taken again, so an old id can come to name a newer sound. The slot is not
    // reserved: the caller must fill it before asking again. A full table of 16 with growth 16
    // becomes 32 long and returns slot 16.
    for (size_t slot = 0; slot < table.Length(); ++slot) {
        if (table[slot] == nullptr)
            return slot;
    }
    const size_t slot = table.Length();
    table.SetLength(slot + growth);
    return slot;
}

cAudio_Sound* SlotOf(cOwningArrayDelete<cAudio_Sound*>& table, int32_t id, int32_t base)
{
    // Subtracted in 64 bits, so no id can wrap into the table's range. Ids outside the table and
    // empty slots both give null.
    const int64_t slot = int64_t{id} - base;
    return slot >= 0 && slot < static_cast<int64_t>(table.Length()) ? table[static_cast<size_t>(slot)] : nullptr;
}

void ReleaseDataBuffer(int32_t index)
{
    // The data buffer may be gone by now, in which case there is no count to lower.
    IBuffer* buffer = Buffer_Get(index);
    if (buffer != nullptr && --buffer->useCount < 0)
        DebugConsole->Output("Decrementing buffer ref count to less than zero\n");
}

void PostQueueEvent(int32_t queueId, int32_t bufferIndex, bool shutdown)
{
    const DsMapPair pairs[] = {{"queue_id", static_cast<double>(queueId), nullptr},
        {"buffer_id", static_cast<double>(bufferIndex), nullptr}, {"queue_shutdown", shutdown ? 1.0 : 0.0, nullptr}};
    Async_QueueMapEvent(DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs), QUEUE_BUFFER_EVENT);
}

// Unqueues count processed buffers of the source, frees their buffer sounds and posts their events.
void HandBack(const CNoise& voice, int32_t queueId, int32_t count, bool shutdown)
{
    // count must not exceed the source's processed buffers, since OpenAL refuses to unqueue
    // others. Taking them one at a time, oldest first, posts the events in the order of queueing.
    cOwningArrayDelete<cAudio_Sound*>& sounds = Audio_State().bufferSounds;
    for (int32_t done = 0; done < count; ++done) {
        uint32_t name = 0;
        alSourceUnqueueBuffers(voice.Source(), 1, &name);
        // Stays -1 in the event when no buffer sound owns the unqueued name.
        int32_t bufferIndex = -1;
        for (size_t slot = 0; slot < sounds.Length(); ++slot) {
            if (sounds[slot] != nullptr && sounds[slot]->alBuffer == static_cast<int32_t>(name)) {
                // Read before the call below, which disposes of the sound. The buffer is already
                // off the source there, as OpenAL does not delete a buffer that is still queued.
                bufferIndex = sounds[slot]->dataBuffer;
                Audio_FreeBufferSound(AUDIO_BUFFER_SOUND_BASE + static_cast<int32_t>(slot));
                break;
            }
        }
        if (Audio_IsQueueId(voice.soundId))
            PostQueueEvent(queueId, bufferIndex, shutdown);
    }
}

}  // namespace

// Returns the new id, or -1. The arguments are checked before a slot is taken, and the data
// buffer's use count rises only at the very end, so a refused call leaves that count as it was.
int32_t Audio_CreateBufferSound(int32_t buffer, int32_t format, int32_t sampleRate, int32_t offset, int32_t length,
    int32_t channels)
{
    if (!ValidFormat(format)) {
        Error_Raise("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)");
        return -1;
    }
    IBuffer* data = Buffer_Get(buffer);
    if (data == nullptr) {
        DebugConsole->Output("audio_create_buffer_sound: Invalid buffer id: %d\n", buffer);
        return -1;
    }
    if (data->kind == buffer_grow) {
        DebugConsole->Output("audio_create_buffer_sound: unsupported buffer type (buffer_grow)\n");
        return -1;
    }
    const int32_t used = data->usedSize;
    if (used == 0) {
        DebugConsole->Output("audio_create_buffer_sound: not queueing data, buffer %d is empty\n", buffer);
        return -1;
    }
    // Changes the stated rate only; the samples are not converted, so data recorded at 96000 Hz
    // play at half speed.
    sampleRate = std::clamp(sampleRate, 8000, 48000);
    if (!ValidChannels(channels)) {
        Error_Raise("audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d");
        return -1;
    }
    offset = std::max(offset, 0);
    // In 64 bits: a length near the int's end must not wrap into a range that fits.
    if (length < 0 || int64_t{used} < int64_t{offset} + length) {
        DebugConsole->Output(
            "audio_create_buffer_sound: not enough data in buffer to create sound with offset %d length %d", offset,
            length);
        return -1;
    }
    // Zero asks for everything from the offset on: with 1000 bytes used and offset 200 it becomes
    // 800. A length of 900 there has already been refused, as 1100 exceeds 1000.
    if (length == 0)
        length = used - offset;
    cOwningArrayDelete<cAudio_Sound*>& sounds = Audio_State().bufferSounds;
    const size_t slot = FreeSlot(sounds, BUFFER_SOUND_GROWTH);
    // The slot is filled before the AL calls, so each failure below has just this item to dispose
    // of.
    sounds[slot] = new cAudio_Sound();
    uint32_t name = 0;
    alGenBuffers(1, &name);
    if (Audio_CheckALError("Audio_CreateBufferSound(1)")) {
        sounds.DisposeItem(slot);
        return -1;
    }
    sounds[slot]->alBuffer = static_cast<int32_t>(name);
    alBufferData(name, FormatOf(format, channels), data->data + offset, length, sampleRate);
    if (Audio_CheckALError("Audio_CreateBufferSound(2)")) {
        sounds.DisposeItem(slot);
        DebugConsole->Output(
            "audio_create_buffer_sound: can't create buffer from this data - please check the parameters");
        return -1;
    }
    cAudio_Sound& sound = *sounds[slot];
    // From here on this is a count of channels, no longer the caller's selector: 1 becomes 2,
    // while 0 and 2 become 1.
    sound.channels = channels == 1 ? 2 : 1;
    const int32_t bytesPerSample = format == buffer_u8 ? 1 : 2;
    // Seconds: 88200 bytes of 16-bit stereo at 44100 Hz are 44100 per channel, 22050 frames, 0.5
    // s. The integer divisions drop an incomplete frame.
    sound.length = static_cast<float>((length / sound.channels) / bytesPerSample) / static_cast<float>(sampleRate);
    sound.sampleRate = sampleRate;
    sound.dataBuffer = buffer;
    // Paired with the one decrement in Audio_FreeBufferSound, which finds the buffer through the
    // index stored above.
    ++data->useCount;
    return AUDIO_BUFFER_SOUND_BASE + static_cast<int32_t>(slot);
}

int32_t Audio_FreeBufferSound(int32_t id)
{
    AudioState& state = Audio_State();
    const cAudio_Sound* sound = SlotOf(state.bufferSounds, id, AUDIO_BUFFER_SOUND_BASE);
    if (sound == nullptr)
        return 0;
    // Voices that play the sound are stopped before it is destroyed. A queue's voice carries the
    // queue's id, so freeing one of its finished buffers does not stop it.
    for (CNoise* voice : state.voices) {
        if (voice->soundId == id)
            Audio_StopVoice(voice, true);
    }
    // Has to come before the disposal, after which sound points to a deleted object.
    ReleaseDataBuffer(sound->dataBuffer);
    state.bufferSounds.DisposeItem(static_cast<size_t>(id - AUDIO_BUFFER_SOUND_BASE));
    return 1;
}

int32_t Audio_CreatePlayQueue(int32_t format, int32_t sampleRate, int32_t channels)
{
    if (!ValidChannels(channels)) {
        Error_Raise("audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d");
        return -1;
    }
    sampleRate = std::max(sampleRate, 1000);
    if (!ValidFormat(format)) {
        Error_Raise("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)");
        return -1;
    }
    cOwningArrayDelete<cAudio_Sound*>& queues = Audio_State().playQueues;
    // Grows by a single slot, so the table is as long as the largest number of queues that existed
    // at once.
    const size_t slot = FreeSlot(queues, 1);
    auto* queue = new cAudio_Sound();
    queue->channels = 1;
    queue->sampleRate = std::min(sampleRate, 48000);
    // Format and channel selector are kept in the caller's form, because each queued buffer passes
    // them to Audio_CreateBufferSound again.
    queue->queueFormat = format;
    queue->queueChannels = channels;
    queue->isQueue = 1;
    queues[slot] = queue;
    const int32_t id = AUDIO_QUEUE_BASE + static_cast<int32_t>(slot);
    DebugConsole->Output("create queue %d\n", id);
    return id;
}

int32_t Audio_QueueBufferSound(int32_t queue, int32_t buffer, int32_t offset, int32_t length)
{
    if (!Audio_Running())
        return -1;
    cAudio_Sound* target = SlotOf(Audio_State().playQueues, queue, AUDIO_QUEUE_BASE);
    if (target == nullptr) {
        DebugConsole->Output("audio_queue_buffer_sound: Invalid queue id: %d\n", queue);
        return -1;
    }
    // The queue's own format, rate and channels are used, so all its buffers are alike, as OpenAL
    // requires of the buffers queued on one source.
    const int32_t soundId = Audio_CreateBufferSound(
        buffer, target->queueFormat, target->sampleRate, offset, length, target->queueChannels);
    const cAudio_Sound* sound = Audio_GetSound(soundId);
    if (sound == nullptr) {
        DebugConsole->Output("audio_queue_buffer_sound: Invalid buffer sound id: %d\n", soundId);
        return -1;
    }
    // Only the first buffer allocates and starts a voice; later ones join the same source, and the
    // call returns the same voice id.
    if (target->queueVoice == nullptr) {
        const SoundPlayParams request(queue, static_cast<float>(QUEUE_PRIORITY), false);
        CNoise* voice = Audio_AllocateVoice(queue, static_cast<float>(QUEUE_PRIORITY));
        if (voice == nullptr) {
            DebugConsole->Output("audio_queue_buffer_sound: Failed to find free voice\n");
            return -1;
        }
        request.Start(*voice);
        target->queueVoice = voice;
    }
    const CNoise& voice = *target->queueVoice;
    const uint32_t name = static_cast<uint32_t>(sound->alBuffer);
    alSourceQueueBuffers(voice.Source(), 1, &name);
    Audio_CheckALError("audio_queue_buffer_sound (queueing buffer)");
    // A looping source reports no buffers as processed, so none would ever be handed back.
    alSourcei(voice.Source(), AL_LOOPING, 0);
    return static_cast<int32_t>(voice.voiceId);
}

int32_t Audio_FreePlayQueue(int32_t id)
{
    AudioState& state = Audio_State();
    cAudio_Sound* queue = SlotOf(state.playQueues, id, AUDIO_QUEUE_BASE);
    if (queue == nullptr)
        return 0;
    if (CNoise* voice = queue->queueVoice) {
        // Stopping makes OpenAL count every queued buffer as processed. With three queued and one
        // played the query gives 3 instead of 1, so all are handed back, each event marked as a
        // shutdown. The voice is released only afterwards, since HandBack still needs its source.
        alSourceStop(voice->Source());
        int32_t processed = 0;
        alGetSourcei(voice->Source(), AL_BUFFERS_PROCESSED, &processed);
        HandBack(*voice, id, processed, true);
        Audio_StopVoice(voice, true);
    }
    state.playQueues.DisposeItem(static_cast<size_t>(id - AUDIO_QUEUE_BASE));
    return 1;
}

void Audio_ProcessQueueVoice(CNoise* voice, int32_t queueId, bool shutdown)
{
    // Audio_ProcessQueues passes null for a queue that has no voice, such as one that nothing was
    // queued on yet.
    if (voice == nullptr || voice->Source() == 0)
        return;
    int32_t processed = 0;
    alGetSourcei(voice->Source(), AL_BUFFERS_PROCESSED, &processed);
    HandBack(*voice, queueId, processed, shutdown);
}

void Audio_ProcessQueues()
{
    const cOwningArrayDelete<cAudio_Sound*>& queues = Audio_State().playQueues;
    for (size_t slot = 0; slot < queues.Length(); ++slot) {
        if (queues[slot] == nullptr)
            continue;
        const int32_t id = AUDIO_QUEUE_BASE + static_cast<int32_t>(slot);
        CNoise* voice = nullptr;
        for (CNoise* candidate : Audio_State().voices) {
            // A voice that is already stopping is passed over, so its buffers are not handed back
            // from here.
            if (!candidate->Stopping() && candidate->soundId == id) {
                voice = candidate;
                break;
            }
        }
        Audio_ProcessQueueVoice(voice, id, false);
    }
}
