// The audio record's entries: the Ogg player's main-thread polling after each step phase, the main
// bus as a script value, and the emitter and voice entries, which sequences' audio tracks call.

#include "Files/Run/Run_Services.h"
#include "Files/Services/AudioServices.h"
#include "Files/Sound/AudioBus.h"
#include "Files/Sound/Audio_BusValues.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Stream.h"
#include "Files/Sound/Audio_Voice.h"

namespace {

int32_t PlayOnEmitter(int32_t emitter, int32_t sound, bool loop, int32_t priority)
{
    SoundPlayParams request(emitter, sound, loop, static_cast<float>(priority));
    return request.Play();
}

}  // namespace

void AudioServices_Install()
{
    AudioServices services = g_AudioServices;
    services.releaseFinished = Audio_PollOggOnMainThread;
    services.mainBus = [](RValue* out) {
        if (g_AudioBusRegistry != nullptr && g_AudioBusRegistry->MainBus() != nullptr)
            *out = Audio_ObjectValue(g_AudioBusRegistry->MainBus());
    };
    services.createEmitter = Audio_CreateEmitter;
    services.freeEmitter = Audio_FreeEmitter;
    services.emitterExists = Audio_EmitterExists;
    services.setEmitterGain = [](int32_t emitter, float gain) { Audio_SetEmitterGain(emitter, gain); };
    services.setEmitterPitch = [](int32_t emitter, float pitch) { Audio_SetEmitterPitch(emitter, pitch); };
    services.setEmitterPosition = [](int32_t emitter, float x, float y, float z) { Audio_SetEmitterPosition(emitter, x, y, z); };
    services.playOnEmitter = PlayOnEmitter;
    services.setTrackPosition = [](int32_t voice, double seconds) { Audio_SetTrackPosition(voice, static_cast<float>(seconds)); };
    services.stopSound = Audio_StopSound;
    services.pauseSound = Audio_PauseSound;
    services.resumeSound = Audio_ResumeSound;
    services.isPaused = Audio_IsPaused;
    Services_Put(g_AudioServices, services);
}
