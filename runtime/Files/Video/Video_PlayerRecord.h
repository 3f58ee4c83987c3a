#pragma once
// The player record shared by the game thread's operations, the event thread and the frame hand-over
// of the streaming threads (see Video_Player.h for who writes what).

#include <atomic>
#include <cstdint>
#include <string>

#include "Files/Video/Video_Player.h"
#include "Host/Mutex.h"
#include "Host/Thread.h"

typedef struct _GstElement GstElement;
typedef struct _GstBus GstBus;

// The session's capability bits, as its capabilities event reports them.
constexpr uint32_t VIDEO_CAN_START = 0x1;
constexpr uint32_t VIDEO_CAN_SEEK = 0x2;
constexpr uint32_t VIDEO_CAN_PAUSE = 0x4;
// The status of an event that reports a failure (E_FAIL), and of a refused argument (E_INVALIDARG).
constexpr int32_t VIDEO_STATUS_FAILED = static_cast<int32_t>(0x80004005u);
constexpr int32_t VIDEO_STATUS_INVALID_ARGUMENT = static_cast<int32_t>(0x80070057u);

// The frame size before the video stream is known.
constexpr uint32_t VIDEO_DEFAULT_WIDTH = 1280;
constexpr uint32_t VIDEO_DEFAULT_HEIGHT = 720;

// Guarded by "VIDEOMutex". The streaming thread converts into the spare frame, which it takes out
// of the record while it writes, and then swaps it with the latest one.
struct VideoFrames {
    uint8_t* latest = nullptr;
    uint32_t latestSize = 0;
    // The latest frame's number (0 before the file's first frame).
    uint64_t number = 0;
    uint8_t* spare = nullptr;
    uint32_t spareSize = 0;
    // Lines for the debug console from the other threads, printed by the game thread.
    std::string messages;
};

struct VideoPlayer {
    // The media session (playbin) and its bus, or none.
    GstElement* session = nullptr;
    GstBus* bus = nullptr;
    std::atomic<int32_t> state{VIDEO_CREATED};
    // 100-nanosecond units.
    std::atomic<uint64_t> duration{0};
    std::atomic<bool> loop{false};
    // Game thread only: the volume last sent to the audio stream (-1: none yet) and the one asked for.
    double appliedVolume = -1.0;
    double requestedVolume = 1.0;
    // Width in the high 32 bits, height in the low ones, so the pair is read whole.
    std::atomic<uint64_t> frameSize{uint64_t{VIDEO_DEFAULT_WIDTH} << 32 | VIDEO_DEFAULT_HEIGHT};
    std::atomic<uint32_t> capabilities{0};
    std::atomic<int32_t> lastEventStatus{0};
    // Starts of the session not yet posted as "video_start".
    std::atomic<int32_t> startsToPost{0};
    // Frames are handed over: from the start of a file until it is shut down (game thread only).
    bool grabber = false;
    VideoFrames frames;
    Thread eventThread;
};

// "VIDEOMutex", made on first use.
Mutex& Video_Mutex();

// Moves an open player (states below 6) to the state; false once it is closing or closed.
bool Video_SetOpenState(VideoPlayer& player, VideoState state);
// Queues a line for the debug console (any thread).
void Video_QueueMessage(VideoPlayer& player, const std::string& line);
