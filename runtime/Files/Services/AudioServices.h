#pragma once
// Services of the audio subsystem (audio and video playback) that the frame calls.

#include "Files/Services/ServiceRecord.h"

struct AudioServices : ServiceRecord {
    // Releases the audio sources that finished (end of the deferred work of a phase).
    void (*releaseFinished)() = [] {};
    // Updates video playback once a step.
    void (*updateVideo)() = [] {};
};

extern AudioServices g_AudioServices;
