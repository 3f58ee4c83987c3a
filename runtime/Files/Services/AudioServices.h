#pragma once
// Services of the audio subsystem (audio and video playback) that the frame calls.

#include <cstdint>

#include "Files/Services/ServiceRecord.h"

struct AudioServices : ServiceRecord {
    // Runs the Ogg player from the main thread when it polls (end of the deferred work of a phase).
    void (*releaseFinished)() = [] {};
    // audio_bus_main: the main audio bus as an object value into out (null: out stays unset).
    void (*mainBus)(RValue* out) = [](RValue*) {};
    // Updates video playback once a step.
    void (*updateVideo)() = [] {};

    // ---- The video player, for the video built-ins (null: no player, nothing opens) ----
    // Opens a file path or a URL.
    void (*videoOpen)(const char* source) = [](const char*) {};
    void (*videoClose)() = [] {};
    void (*videoPause)() = [] {};
    void (*videoResume)() = [] {};
    void (*videoSetLoop)(bool loop) = [](bool) {};
    void (*videoSeek)(double milliseconds) = [](double) {};
    void (*videoSetVolume)(double volume) = [](double) {};
    // Milliseconds; 0 without a player.
    double (*videoDuration)() = [] { return 0.0; };
    double (*videoPosition)() = [] { return 0.0; };
    // 1 starting, 2 playing, 3 paused; else (also while a video closes, or without a player) 0.
    int (*videoStatus)() = [] { return 0; };
    // No player, or its last video is shut down (a closing one is still open).
    bool (*videoClosed)() = [] { return true; };
    bool (*videoLooping)() = [] { return false; };
    // Channel 0's volume; 1 when unknown.
    double (*videoVolume)() = [] { return 1.0; };
    // The open video's frame size; 0 x 0 while unknown.
    void (*videoSize)(int* width, int* height) = [](int* width, int* height) { *width = *height = 0; };
    // Copies the latest frame (RGBA, rows top first) into at most width x height x 4 bytes (nothing before
    // the first frame), unless *shown already names it; *shown then names it. False without a player or
    // once its video is shut down.
    bool (*videoCopyFrame)(void* out, int width, int height, uint64_t* shown)
        = [](void*, int, int, uint64_t*) { return false; };

    // ---- Emitters and voices, for sequences' audio tracks (null: no emitter, nothing plays) ----
    // A new emitter, or -1.
    int32_t (*createEmitter)() = [] { return -1; };
    void (*freeEmitter)(int32_t emitter) = [](int32_t) {};
    bool (*emitterExists)(int32_t emitter) = [](int32_t) { return false; };
    void (*setEmitterGain)(int32_t emitter, float gain) = [](int32_t, float) {};
    void (*setEmitterPitch)(int32_t emitter, float pitch) = [](int32_t, float) {};
    void (*setEmitterPosition)(int32_t emitter, float x, float y, float z) = [](int32_t, float, float, float) {};
    // The voice playing the sound on the emitter, or -1.
    int32_t (*playOnEmitter)(int32_t emitter, int32_t sound, bool loop, int32_t priority)
        = [](int32_t, int32_t, bool, int32_t) { return -1; };
    // Seconds into the sound.
    void (*setTrackPosition)(int32_t voice, double seconds) = [](int32_t, double) {};
    void (*stopSound)(int32_t voice) = [](int32_t) {};
    void (*pauseSound)(int32_t voice) = [](int32_t) {};
    void (*resumeSound)(int32_t voice) = [](int32_t) {};
    bool (*isPaused)(int32_t voice) = [](int32_t) { return false; };
};

extern AudioServices g_AudioServices;
