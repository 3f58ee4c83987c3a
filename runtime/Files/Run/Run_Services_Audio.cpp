// The audio record's entries: the Ogg player's main-thread polling after each step phase, the main
// bus as a script value, the emitter and voice entries, which sequences' audio tracks call, and the
// video player's, which the video built-ins and the step call.

#include "Files/Run/Run_Services.h"
#include "Files/Services/AudioServices.h"
#include "Files/Sound/AudioBus.h"
#include "Files/Sound/Audio_BusValues.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Stream.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Video/Video_Player.h"

namespace {

int32_t PlayOnEmitter(int32_t emitter, int32_t sound, bool loop, int32_t priority)
{
    // The priority becomes a float, which is exact for whole numbers up to 16777216. The request
    // lives for this call alone, and Play's result is passed on unchanged.
    SoundPlayParams request(emitter, sound, loop, static_cast<float>(priority));
    return request.Play();
}

// The entries go into the caller's working copy and are not published here, so this must run
// before the caller's Services_Put.
void InstallVideo(AudioServices& services)
{
    services.updateVideo = Video_Update;
    services.videoOpen = Video_Open;
    services.videoClose = Video_Close;
    services.videoPause = Video_Pause;
    services.videoResume = Video_Resume;
    // The video functions speak in reals, the record in booleans: true goes in as 1.0, and below
    // any value other than 0.0 reads back as true.
    services.videoSetLoop = [](bool loop) { Video_SetLoop(loop ? 1.0 : 0.0); };
    services.videoSeek = Video_SeekTo;
    services.videoSetVolume = Video_SetVolume;
    services.videoDuration = Video_GetDuration;
    services.videoPosition = Video_GetPosition;
    services.videoStatus = [] { return static_cast<int>(Video_GetStatus()); };
    services.videoClosed = [] { return Video_IsClosed() != 0.0; };
    services.videoLooping = [] { return Video_IsLooping() != 0.0; };
    services.videoVolume = Video_GetVolume;
    // Both pointers are written unconditionally, so neither may be null; fractions of a size are
    // dropped.
    services.videoSize = [](int* width, int* height) {
        *width = static_cast<int>(Video_GetWidth());
        *height = static_cast<int>(Video_GetHeight());
    };
    services.videoCopyFrame = Video_CopyFrame;
}

}  // namespace

void AudioServices_Install()
{
    AudioServices services = g_AudioServices;
    services.releaseFinished = Audio_PollOggOnMainThread;
    // Without a registry or a main bus the output is left untouched, so the caller should give it
    // a value beforehand. The registry is tested first because the second test reads through it.
    services.mainBus = [](RValue* out) {
        if (g_AudioBusRegistry != nullptr && g_AudioBusRegistry->MainBus() != nullptr)
            *out = Audio_ObjectValue(g_AudioBusRegistry->MainBus());
    };
    InstallVideo(services);
    services.createEmitter = Audio_CreateEmitter;
    services.freeEmitter = Audio_FreeEmitter;
    services.emitterExists = Audio_EmitterExists;
    services.setEmitterGain = [](int32_t emitter, float gain) { Audio_SetEmitterGain(emitter, gain); };
    services.setEmitterPitch = [](int32_t emitter, float pitch) { Audio_SetEmitterPitch(emitter, pitch); };
    services.setEmitterPosition = [](int32_t emitter, float x, float y, float z) { Audio_SetEmitterPosition(emitter, x, y, z); };
    services.playOnEmitter = PlayOnEmitter;
    // Narrowing to float costs precision on long tracks: near 10000 seconds neighbouring values
    // lie about a millisecond apart.
    services.setTrackPosition = [](int32_t voice, double seconds) { Audio_SetTrackPosition(voice, static_cast<float>(seconds)); };
    services.stopSound = Audio_StopSound;
    services.pauseSound = Audio_PauseSound;
    services.resumeSound = Audio_ResumeSound;
    services.isPaused = Audio_IsPaused;
    Services_Put(g_AudioServices, services);
}
