#pragma once
// Voices: one playing instance of a sound on one AL source, found or stolen by priority for each play
// request, stopped softly (a fade over two audio ticks) or at once, paused, resumed, and given gains
// with timed ramps, pitch, listener masks, track positions and loop points. Ids below
// AUDIO_VOICE_BASE act on a sound and its voices, ids from it on on one voice. Main thread only.

#include <cstdint>

#include "Files/Sound/GainRamp.h"

class AudioBus;
class cAudio_Sound;
class CEmitter;

constexpr float AUDIO_STOPPING_PRIORITY = -1000000000.0f;

class CNoise {
public:
    CNoise();
    float GetGain() const;
    float GetPitch() const;
    float GetStartOffset() const;
    AudioBus* GetBus() const;
    // The voice's AL source name, 0 without one.
    uint32_t Source() const;
    bool Stopping() const { return stopCounter != 0; }

    bool active = false;
    int32_t stopCounter = 0;
    bool oggPlayed = false;
    bool stopped = false;
    int32_t sourceSlot = -1;
    uint32_t voiceId = 0;
    int32_t soundId = 0;
    float priority = 1.0f;
    bool loop = false;
    GainRamp gain;
    float startOffset = 0.0f;  // -1: the sound's track position
    float pitch = 1.0f;
    uint32_t listenerMask = 1;
    CEmitter* emitter = nullptr;
    double loopStart = 0.0;
    double loopEnd = 0.0;
};

struct SoundPosition {
    float x, y, z, falloffReference, falloffMaximum, falloffFactor;
};

struct SoundPlayParams {
    // Plain, at a position, on an emitter.
    SoundPlayParams(int32_t soundId, float priority, bool loop);
    SoundPlayParams(int32_t soundId, bool loop, float priority, const SoundPosition& position);
    SoundPlayParams(int32_t emitterIndex, int32_t soundId, bool loop, float priority);

    void Init(int32_t soundId, int32_t emitterIndex, float priority, bool loop);
    // True when the request must be refused (the reason printed).
    bool Refused() const;
    // The new voice id, or -1.
    int32_t Play();
    // Gives the voice the request's settings and sets up its source, without playing it.
    void Start(CNoise& voice) const;

    int32_t placement = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float falloffReference = 0.0f, falloffMaximum = 1.0f, falloffFactor = 1.0f;
    cAudio_Sound* sound = nullptr;
    int32_t soundId = -1;
    CEmitter* emitter = nullptr;
    int32_t emitterIndex = -1;
    float priority = 0.0f;
    bool loop = false;
    float gain = 1.0f;
    float startOffset = -1.0f;
    float pitch = 1.0f;
    uint32_t listenerMask = 1;
};

CNoise* Audio_AllocateVoice(int32_t soundId, float priority);
CNoise* Audio_FindVoice(int32_t voiceId);
CNoise* Audio_FindVoiceOfSound(int32_t soundId);
void Audio_StopVoice(CNoise* voice, bool immediate);
void Audio_StopSound(int32_t id);
void Audio_StopAll(bool immediate);
void Audio_StopGroup(int32_t group);
void Audio_ResetVoice(CNoise* voice);
void Audio_PauseVoice(CNoise* voice);
void Audio_ResumeVoice(CNoise* voice);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);
void Audio_PauseAll();
void Audio_ResumeAll();
bool Audio_VoiceIsPlaying(const CNoise* voice);
bool Audio_IsPlaying(int32_t id);
bool Audio_IsPaused(int32_t id);

void Audio_SetSoundGain(int32_t id, float gain, int32_t milliseconds);
float Audio_GetSoundGain(int32_t id);
void Audio_SetVoiceGain(CNoise* voice, float gain, int32_t milliseconds);
void Audio_SetVoiceGainNow(CNoise* voice, float gain);
void Audio_SetAssetGainNow(int32_t soundId, float gain);
void Audio_SetSoundPitch(int32_t id, float pitch);
float Audio_GetSoundPitch(int32_t id);
void Audio_SetSoundListenerMask(int32_t voiceId, uint32_t mask);
uint32_t Audio_GetSoundListenerMask(int32_t voiceId);
int32_t Audio_GetSoundGroup(int32_t id);
void Audio_SetTrackPosition(int32_t id, float seconds);
float Audio_GetTrackPosition(int32_t id);
void Audio_SetLoop(int32_t voiceId, bool loop);
bool Audio_GetLoop(int32_t voiceId);
void Audio_SetLoopStart(int32_t id, double seconds);
void Audio_SetLoopEnd(int32_t id, double seconds);
double Audio_GetLoopStart(int32_t id);
double Audio_GetLoopEnd(int32_t id);
