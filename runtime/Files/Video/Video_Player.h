#pragma once
// The video player: one video file at a time, played by GStreamer's playbin. Its sound goes to the
// system's audio sink; every decoded frame reaches an appsink as YUY2 and is converted into a 32-bit
// RGBA frame that video_draw copies and uploads into a surface.
//
// Threads. The game thread runs every operation below and Video_Update once a frame; none of them
// waits on GStreamer. The player's event thread waits on the pipeline's bus: it carries out the
// session's requests (start, pause, seek, close), which may wait on the streaming threads, and turns
// the pipeline's messages into the player's states. A streaming thread converts each frame outside any
// lock and only swaps it in under "VIDEOMutex", under which the game thread copies it. The state, the
// capabilities, the duration and the frame size are atomics that the event and streaming threads
// write; the game thread acts on them at the next frame, and it alone posts the events (70).

#include <cstdint>

enum VideoState : int32_t {
    VIDEO_CREATED = 0,
    VIDEO_STARTING = 1,
    VIDEO_PLAYING = 2,
    VIDEO_STOPPED = 4,
    VIDEO_PAUSED = 5,
    VIDEO_TO_CLOSE = 6,
    VIDEO_CLOSING = 7,
    VIDEO_CLOSED_BY_SESSION = 8,
    VIDEO_SHUT_DOWN = 9,
};

// The asynchronous event of "video_start" and "video_end".
constexpr int VIDEO_EVENT = 70;

// A file path or a URL. Prints "Please close video player before attempting to play a new one\n" while
// a file is open; a file that cannot be started frees the player ("Video player being freed\n").
void Video_Open(const char* path);
// Once a frame: the volume waiting for the audio stream, the close of a finished file, the events.
void Video_Update();
// video_close: asks an open file to close (the next updates close it and post "video_end").
void Video_Close();
// video_pause.
void Video_Pause();
// Restarts the session from its current position.
void Video_Resume();
// Milliseconds from the start; prints "Error seeking video (No capability)\n" for a file that cannot
// seek, "Error seeking video 0x%x\n" for a seek that fails.
void Video_SeekTo(double milliseconds);
void Video_SetLoop(double loop);
// Any value; the audio stream takes it once it exists (the sink's own range is 0 to 10).
void Video_SetVolume(double volume);

// Under "VIDEOMutex", copies min(width x height x 4, frame size) bytes of the latest frame; false
// without a player or once its file is shut down. With `shown`, a frame it already names is not copied
// again, and it is left naming the latest frame (each frame has a number of its own; 0 before a file's
// first).
bool Video_CopyFrame(void* destination, int width, int height, uint64_t* shown = nullptr);
// -1 without a player or once its file is shut down, else 0.
double Video_IsClosed();
// The frame size: 1280 x 720 until the video stream is known, 0 without a player.
double Video_GetWidth();
double Video_GetHeight();
double Video_IsLooping();
// Milliseconds; 0 without a player (the position also when the pipeline cannot tell it).
double Video_GetDuration();
double Video_GetPosition();
// 1 starting, 2 playing, 3 paused, else 0.
double Video_GetStatus();
// The audio stream's volume; 1 without a player or an audio stream.
double Video_GetVolume();

// The player's state, -1 without a player.
int32_t Video_State();
// Ends a file still playing and deletes the player, posting nothing (the end of the run, and tests).
void Video_Shutdown();
