#pragma once
// Emitters: points in space with a velocity, a falloff, a gain, a pitch, a listener mask and a bus;
// voices started on one follow it every audio tick. The listener is the one point of hearing, and the
// falloff model picks the distance attenuation of positioned voices. An emitter's index in the
// emitter table is its id for scripts. Main thread only.

#include <cstdint>
#include <vector>

#include "Files/Base/PointerArray.h"

class AudioBus;
class CNoise;

class CEmitter {
public:
    CEmitter() { Reset(); }
    // Leaves its bus's emitter list, so a bus freed later never reaches it.
    ~CEmitter();
    CEmitter(const CEmitter&) = delete;
    CEmitter& operator=(const CEmitter&) = delete;
    void Reset();
    // Into the first empty entry or one of an inactive voice; the list grows only when there is none.
    void AddVoice(CNoise* voice);
    // Empties the voice's entry (the list keeps its length) and clears its emitter link.
    void RemoveVoice(CNoise* voice);
    // Stores the bus and sends it to the source of every voice in the list.
    void SetBus(AudioBus* target);

    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    bool active = false;
    float falloffReference = 100.0f;
    float falloffMaximum = 100000.0f;
    float falloffFactor = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    uint32_t listenerMask = 1;
    std::vector<CNoise*> voices;  // not owned; emptied entries stay
    AudioBus* bus = nullptr;
};

struct AudioListener {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    float at[3] = {0.0f, 0.0f, 1.0f};
    float up[3] = {0.0f, 1.0f, 0.0f};
    float masterGain = 1.0f;
    bool changed = true;
    // Sends position, velocity and orientation to the AL listener.
    void Update();
};

int32_t Audio_CreateEmitter();
void Audio_FreeEmitter(int32_t index);
bool Audio_EmitterExists(int32_t index);
// The active emitter at the index; otherwise a runtime error and none.
CEmitter* Audio_GetEmitter(int32_t index);
void Audio_SetEmitterPosition(int32_t index, double x, double y, double z);
void Audio_SetEmitterVelocity(int32_t index, double x, double y, double z);
void Audio_GetEmitterPosition(int32_t index, float out[3]);
void Audio_GetEmitterVelocity(int32_t index, float out[3]);
void Audio_SetEmitterFalloff(int32_t index, double reference, double maximum, double factor);
void Audio_SetEmitterGain(int32_t index, double gain);
float Audio_GetEmitterGain(int32_t index);
void Audio_SetEmitterPitch(int32_t index, double pitch);
float Audio_GetEmitterPitch(int32_t index);
void Audio_SetEmitterListenerMask(int32_t index, uint32_t mask);
uint32_t Audio_GetEmitterListenerMask(int32_t index);
void Audio_SetEmitterBus(int32_t index, AudioBus* bus);
AudioBus* Audio_GetEmitterBus(int32_t index);
// The live emitters; the highest index of one (-1 for none) and the length of the table come back
// through the outputs (the resource census of debug_event).
int32_t AudioEmitter_Counts(int32_t* lastIndex, int32_t* slotCount);
// Moves every emitter's voices to the emitter's position (the audio tick's pass).
void Audio_UpdateEmitters();

void Audio_SetListenerPosition(int32_t listener, double x, double y, double z);
void Audio_SetListenerVelocity(int32_t listener, double x, double y, double z);
void Audio_SetListenerOrientation(int32_t listener, double atX, double atY, double atZ, double upX, double upY,
    double upZ);
void Audio_SetListenerMask(uint32_t mask);
uint32_t Audio_GetListenerMask();
void Audio_SetMasterGain(int32_t listener, double gain);
float Audio_GetMasterGain(int32_t listener);
void Audio_SetFalloffModel(int32_t model);
// The AL distance model of the stored falloff model, -1 for one outside the table.
int32_t Audio_GetDistanceModel();
// A new map of the listener's position, velocity and orientation, or -1 for another listener.
int32_t Audio_GetListenerData(int32_t listener);
// A new map of the listener's name, mask and index, or -1 for another listener.
int32_t Audio_GetListenerInfo(int32_t listener);
