#pragma once
// One streamed Ogg voice of the Ogg player: a decoder that feeds an AL source through two alternating
// 16 KB halves of one PCM block, keeping inside the loop region and recording, per queued buffer, which
// decoder position each part of it came from (for the track position). The same record serves one
// member of a sync group, which has no source of its own.
//
// Fields marked "owner lock" are shared with the main thread and touched only under the lock of the
// channel's owner (its thread or its sync group); the rest belong to the decoding side alone.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "Files/Sound/Audio_Ogg.h"
#include "Host/Mutex.h"

class cAudio_Sound;

constexpr int32_t OGG_HALF_BYTES = 16384;

// Command bits of a channel.
constexpr uint8_t OGG_COMMAND_PLAY = 0x01;
constexpr uint8_t OGG_COMMAND_LOOP = 0x02;
constexpr uint8_t OGG_COMMAND_STOP = 0x08;
constexpr uint8_t OGG_COMMAND_POSITION = 0x10;

// The lock of a decoder thread or a sync group and the reports of its decoding side, which the main
// thread prints: at most 2047 characters in all, each report at most 255.
struct OggOwner {
    void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));

    Mutex lock{"OggMutex"};
    char errorText[2048] = {};
    size_t errorLength = 0;
    bool errorPending = false;
};

struct OggPositionPair {
    int64_t frameOffset;      // frames into the buffer
    int64_t decoderPosition;  // the decoder's frame at that offset
};

class SOggChannel {
public:
    enum State : uint8_t { Idle, Opening, Opened, Playing, PlayingLooped, Ending };

    SOggChannel(OggOwner& owner, uint32_t source, int32_t slot);
    ~SOggChannel();
    SOggChannel(const SOggChannel&) = delete;
    SOggChannel& operator=(const SOggChannel&) = delete;

    // ---- The decoding side ----
    // Opens the current sound's stream; state Opened, else Idle (reported).
    bool Open();
    // Starts playing from the requested position: the first two buffers queued and the source played.
    void Start();
    // Decodes the next half into the buffer; the bytes given to it (0: nothing, the stream has ended).
    int32_t Fill(uint32_t buffer, bool loop);
    // Refills the buffers the source has finished with; restarts a source that ran dry, and stops the
    // channel once an ended stream has played out.
    void Service(bool loop);
    // Moves to the requested position while playing.
    void Seek();
    void Stop();
    // Stops and clears the active flag: the main thread then ends the voice.
    void Finish();
    uint8_t* Half(int index) { return m_block.get() + static_cast<size_t>(index) * OGG_HALF_BYTES; }

    // ---- Under the owner lock ----
    // Loop points in seconds, kept inside the stream; nothing before its rate is known.
    void SetLoopStart(double seconds);
    void SetLoopEnd(double seconds);
    // Seconds into the stream at the source's play position.
    double PlayPosition() const;

    OggOwner& owner;
    OggDecoder decoder;
    uint32_t buffers[2] = {};
    uint32_t source;  // 0 in a sync group
    int32_t slot;     // the voice source index; -1 in a sync group
    int half = 0;
    uint8_t state = Idle;
    int32_t streamChannels = 0;
    int32_t startMilliseconds = 0;
    int64_t decoderPosition = 0;
    int32_t queuedCounter = 0;
    // Sync-group members: frames decoded (modulo the sync length while looping) and the member's length.
    int64_t framesWritten = 0;
    int64_t syncLength = INT64_MAX;
    float lastAppliedGain = 1.0f;

    // Owner lock.
    uint8_t command = 0;
    bool active = false;
    bool loop = false;
    cAudio_Sound* requestedSound = nullptr;
    cAudio_Sound* currentSound = nullptr;
    float requestedStartSeconds = 0.0f;
    double requestedLoopStart = 0.0;
    double requestedLoopEnd = 0.0;
    uint32_t listenerMask = 1;
    float gainTarget = 1.0f;  // the current sound's gain, copied by the main thread for sync groups
    int32_t rate = 0;
    int64_t total = 0;
    int64_t loopStart = 0;
    int64_t loopEnd = 0;  // 0: the total
    std::deque<std::vector<OggPositionPair>> positions;

private:
    void ClearQueue();
    void PlaySource();
    // Fills both halves from the decoder's place and plays them; false (the voice finished) when the
    // first half gets nothing.
    bool QueueFromTheFirstHalf(bool looping);

    std::unique_ptr<uint8_t[]> m_block;
};
