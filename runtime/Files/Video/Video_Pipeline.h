#pragma once
// The GStreamer side of the video player: the session (playbin with an appsink for the frames), the
// requests the game thread queues for the event thread, and the event thread itself.

#include <cstdint>

struct VideoPlayer;

// Starts GStreamer once; false (with the reason on the debug console) when it cannot start.
bool VideoPipeline_Init();
// Makes the session for the path or URL, starts it and the event thread. False when the file cannot
// start: nothing of the session is left then.
bool VideoPipeline_Start(VideoPlayer& player, const char* source);

enum class VideoRequest : int {
    // Plays on from where the session is (raises a start also while it plays).
    Start,
    // Seeks to the position and plays.
    StartAt,
    Pause,
    // Stops the session; the event thread then reports it closed and ends.
    Close,
};
// Queues the request for the event thread; the position (100-nanosecond units) is for StartAt.
void VideoPipeline_Request(VideoPlayer& player, VideoRequest request, uint64_t position = 0);
// Waits for the event thread to end and releases the session (its pipeline stopped already, or now).
void VideoPipeline_Release(VideoPlayer& player);

// Milliseconds, or 0 when the pipeline cannot tell.
double VideoPipeline_Position(const VideoPlayer& player);
// The audio stream's volume service: there once the session knows its streams and one is audio.
bool VideoPipeline_HasAudioStream(const VideoPlayer& player);
double VideoPipeline_Volume(const VideoPlayer& player);
// Sent when the sink takes it (0 to 10); any other value leaves the stream's volume as it was.
void VideoPipeline_SetVolume(const VideoPlayer& player, double volume);
