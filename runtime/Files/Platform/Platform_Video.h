#pragma once
// The video built-ins: fronts of the audio subsystem's video player (AudioServices), and video_draw,
// which keeps one surface and one buffer for the current video frame.

#include "Files/Code/Function_Registry.h"

#define VIDEO_BUILTINS(X)                                                                                              \
    X("video_open", 1, F_VideoOpen)                                                                                    \
    X("video_close", 0, F_VideoClose)                                                                                  \
    X("video_draw", 0, F_VideoDraw)                                                                                    \
    X("video_pause", 0, F_VideoPause)                                                                                  \
    X("video_resume", 0, F_VideoResume)                                                                                \
    X("video_enable_loop", 1, F_VideoEnableLoop)                                                                       \
    X("video_seek_to", 1, F_VideoSeekTo)                                                                               \
    X("video_set_volume", 1, F_VideoSetVolume)                                                                         \
    X("video_get_duration", 0, F_VideoGetDuration)                                                                     \
    X("video_get_position", 0, F_VideoGetPosition)                                                                     \
    X("video_get_status", 0, F_VideoGetStatus)                                                                         \
    X("video_get_format", 0, F_VideoGetFormat)                                                                         \
    X("video_is_looping", 0, F_VideoIsLooping)                                                                         \
    X("video_get_volume", 0, F_VideoGetVolume)

VIDEO_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Video_InitFunctions();
// The surface and buffer video_draw keeps (-1 each once a draw found no video); tests read them.
int Video_SurfaceId();
int Video_BufferId();
