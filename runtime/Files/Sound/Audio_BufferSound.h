#pragma once
// Sounds made at run time from data buffers: buffer sounds (PCM bytes of a buffer, which the sound
// keeps in use while it lives; ids AUDIO_BUFFER_SOUND_BASE + slot) and play queues (one voice fed with
// buffer sounds one after another; ids AUDIO_QUEUE_BASE + slot). Each finished queue buffer is handed
// back to scripts as the asynchronous event 74. Main thread only.

#include <cstdint>

class CNoise;

int32_t Audio_CreateBufferSound(int32_t buffer, int32_t format, int32_t sampleRate, int32_t offset, int32_t length,
    int32_t channels);
// 1 freed, 0 not a buffer sound.
int32_t Audio_FreeBufferSound(int32_t id);
int32_t Audio_CreatePlayQueue(int32_t format, int32_t sampleRate, int32_t channels);
// The queue's voice id, or -1.
int32_t Audio_QueueBufferSound(int32_t queue, int32_t buffer, int32_t offset, int32_t length);
// 1 freed, 0 not a play queue.
int32_t Audio_FreePlayQueue(int32_t id);
// Hands back every processed buffer of the voice's source (shutdown: because the queue stopped).
void Audio_ProcessQueueVoice(CNoise* voice, int32_t queueId, bool shutdown);
// The tick's pass: each queue's playing voice hands back its finished buffers.
void Audio_ProcessQueues();
