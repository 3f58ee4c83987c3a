/*
 * Keeps the table of emitters and the one listener in the shared Audio_State, and passes their
 * settings on to the AL sources of the voices playing on them. Calls arrive with an index, which
 * RunningEmitter or Audio_GetEmitter turns into an active CEmitter. Falloff, gain, pitch, mask and
 * bus go to the sources at once, while emitter position and velocity are stored until
 * Audio_UpdateEmitters sends them. Listener position, velocity and orientation likewise wait for
 * AudioListener::Update. A freed emitter stays in the table as inactive until Audio_CreateEmitter
 * resets it and hands its index out again.
 */
#include "Files/Sound/Audio_Emitter.h"

#include <algorithm>

#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/Sound/AudioBus.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "Files/Value/Error.h"

namespace {

// The AL distance model of each falloff model.
constexpr int32_t DISTANCE_MODELS[] = {AL_NONE, AL_INVERSE_DISTANCE, AL_INVERSE_DISTANCE_CLAMPED,
    AL_LINEAR_DISTANCE, AL_LINEAR_DISTANCE_CLAMPED, AL_EXPONENT_DISTANCE, AL_EXPONENT_DISTANCE_CLAMPED,
    AL_INVERSE_DISTANCE_FADED, AL_EXPONENT_DISTANCE_FADED};
// Derived from the table, so the range checks follow when a model is added. With nine entries the
// valid models are 0 to 8.
constexpr int32_t FALLOFF_MODEL_COUNT = static_cast<int32_t>(std::size(DISTANCE_MODELS));

// Null means an index outside the table or a slot without an emitter. A freed emitter is still
// returned, so callers have to check active themselves.
CEmitter* SlotAt(int32_t index)
{
    const cOwningArrayDelete<CEmitter*>& emitters = Audio_State().emitters;
    if (index < 0 || static_cast<size_t>(index) >= emitters.Length())
        return nullptr;
    return emitters[static_cast<size_t>(index)];
}

// A voice that is already stopping counts as unreachable, so later emitter settings leave its
// source alone and freeing the emitter does not stop it a second time.
bool Reachable(const CNoise* voice) { return voice != nullptr && voice->active && !voice->Stopping() && voice->Source() != 0; }

// RemoveVoice empties entries in place instead of erasing them, so the loop stays valid when an
// action leads to a voice leaving this list.
template <typename Action>
void ForReachableVoices(CEmitter& emitter, Action action)
{
    for (CNoise* voice : emitter.voices) {
        if (Reachable(voice))
            action(*voice);
    }
}

// Does nothing without a registry, for a null bus or for the bus the emitter is already on, so a
// repeated move does not attach the emitter twice.
void MoveToBus(CEmitter& emitter, AudioBus* bus)
{
    if (g_AudioBusRegistry == nullptr || bus == nullptr || bus == emitter.bus)
        return;
    // The registry is told the old bus as well as the new one, so this call has to come before
    // SetBus overwrites emitter.bus.
    g_AudioBusRegistry->AttachEmitter(&emitter, emitter.bus, bus);
    emitter.SetBus(bus);
}

void MoveToMainBus(CEmitter& emitter)
{
    if (g_AudioBusRegistry != nullptr)
        MoveToBus(emitter, g_AudioBusRegistry->MainBus());
}

// The active emitter at the index, for operations that run while the system runs.
CEmitter* RunningEmitter(int32_t index) { return Audio_Running() ? Audio_GetEmitter(index) : nullptr; }

// Index 0 is the one listener there is. The setters ignore other indices silently, without the
// error a bad emitter index raises.
bool ListenerIsReachable(int32_t listener) { return listener == 0 && Audio_State().listener != nullptr; }

}  // namespace

// ---- The emitter record ----

void CEmitter::Reset()
{
    // Runs from the constructor and again when a freed slot is reused. It leaves active alone,
    // which Audio_CreateEmitter sets afterwards.
    x = y = z = vx = vy = vz = 0.0f;
    falloffReference = 100.0f;
    falloffMaximum = 100000.0f;
    falloffFactor = 1.0f;
    gain = 1.0f;
    pitch = 1.0f;
    // The default mask is copied here, so a later Audio_SetListenerMask affects emitters created
    // or reused after it, not those already active.
    listenerMask = Audio_State().defaultListenerMask;
    // The list is cleared before the bus changes, because SetBus would otherwise send the main bus
    // to the sources of voices from the emitter's previous use.
    voices.clear();
    MoveToMainBus(*this);
}

void CEmitter::AddVoice(CNoise* voice)
{
    for (CNoise*& entry : voices) {
        // Taking over the entry of an inactive voice keeps the list short even when no tick has
        // run since that voice ended.
        if (entry == nullptr || !entry->active) {
            entry = voice;
            return;
        }
    }
    voices.push_back(voice);
}

// A voice that is not in the list is left untouched, including its emitter link. The voice must
// not be null, since null would match an emptied entry.
void CEmitter::RemoveVoice(CNoise* voice)
{
    for (CNoise*& entry : voices) {
        if (entry == voice) {
            entry = nullptr;
            voice->emitter = nullptr;
            return;
        }
    }
}

CEmitter::~CEmitter()
{
    // The registry may be absent when an emitter is destroyed, and then there is no list to leave.
    if (g_AudioBusRegistry != nullptr)
        g_AudioBusRegistry->DetachEmitter(this, bus);
}

void CEmitter::SetBus(AudioBus* target)
{
    bus = target;
    // Inactive voices still in the list get the bus too, since just emptied entries are skipped
    // here.
    for (CNoise* voice : voices) {
        if (voice != nullptr)
            alSourceSetBus(voice->Source(), bus);
    }
}

// ---- Emitter operations ----

int32_t Audio_CreateEmitter()
{
    if (!Audio_Running())
        return -1;
    cOwningArrayDelete<CEmitter*>& emitters = Audio_State().emitters;
    size_t index = 0;
    // Stops at the first slot that is empty or holds a freed emitter, so the lowest free index is
    // handed out.
    while (index < emitters.Length() && emitters[index] != nullptr && emitters[index]->active)
        ++index;
    // The table grows by eight slots at a time. With eight active emitters in eight slots the scan
    // ends at index 8, the length becomes 16 and slot 8 is used.
    if (index == emitters.Length())
        emitters.SetLength(emitters.Length() + 8);
    // A freed emitter's object is reused, so its pointer stays the same. Reset has to restore
    // every default, since no constructor runs for it.
    if (emitters[index] == nullptr)
        emitters[index] = new CEmitter();
    else
        emitters[index]->Reset();
    emitters[index]->active = true;
    return static_cast<int32_t>(index);
}

CEmitter* Audio_GetEmitter(int32_t index)
{
    CEmitter* emitter = SlotAt(index);
    if (emitter != nullptr && emitter->active)
        return emitter;
    // Reached for an index out of range, an empty slot and a freed emitter alike.
    // Audio_EmitterExists asks the same question without raising an error.
    Error_Raise("Audio emitter with index %d does not exist!\n", index);
    return nullptr;
}

bool Audio_EmitterExists(int32_t index)
{
    if (Audio_State().noAudio)
        return false;
    const CEmitter* emitter = SlotAt(index);
    return emitter != nullptr && emitter->active;
}

void Audio_FreeEmitter(int32_t index)
{
    CEmitter* emitter = RunningEmitter(index);
    if (emitter == nullptr)
        return;
    // Voices are stopped while the emitter is still active and on its own bus. The list itself is
    // not cleared until Reset runs on reuse.
    ForReachableVoices(*emitter, [](CNoise& voice) { Audio_StopSound(static_cast<int32_t>(voice.voiceId)); });
    // Going back to the main bus takes the emitter out of its former bus's list, so that bus can
    // be removed while this inactive object stays in the table.
    MoveToMainBus(*emitter);
    emitter->active = false;
}

void Audio_SetEmitterPosition(int32_t index, double x, double y, double z)
{
    // No AL call is made here: a playing voice hears the new position after the next
    // Audio_UpdateEmitters.
    if (CEmitter* emitter = RunningEmitter(index)) {
        emitter->x = static_cast<float>(x);
        emitter->y = static_cast<float>(y);
        emitter->z = static_cast<float>(z);
    }
}

void Audio_SetEmitterVelocity(int32_t index, double x, double y, double z)
{
    if (CEmitter* emitter = RunningEmitter(index)) {
        emitter->vx = static_cast<float>(x);
        emitter->vy = static_cast<float>(y);
        emitter->vz = static_cast<float>(z);
    }
}

void Audio_GetEmitterPosition(int32_t index, float out[3])
{
    // While the system is not running this yields zeros without an error. For a bad index while it
    // runs, an error is raised first and zeros follow.
    const CEmitter* emitter = RunningEmitter(index);
    out[0] = emitter != nullptr ? emitter->x : 0.0f;
    out[1] = emitter != nullptr ? emitter->y : 0.0f;
    out[2] = emitter != nullptr ? emitter->z : 0.0f;
}

void Audio_GetEmitterVelocity(int32_t index, float out[3])
{
    const CEmitter* emitter = RunningEmitter(index);
    out[0] = emitter != nullptr ? emitter->vx : 0.0f;
    out[1] = emitter != nullptr ? emitter->vy : 0.0f;
    out[2] = emitter != nullptr ? emitter->vz : 0.0f;
}

void Audio_SetEmitterFalloff(int32_t index, double reference, double maximum, double factor)
{
    CEmitter* emitter = RunningEmitter(index);
    if (emitter == nullptr)
        return;
    emitter->falloffReference = static_cast<float>(reference);
    emitter->falloffMaximum = static_cast<float>(maximum);
    emitter->falloffFactor = static_cast<float>(factor);
    // The three AL values are sent together because the distance models use them together. The
    // falloff model itself is global and set by Audio_SetFalloffModel.
    ForReachableVoices(*emitter, [emitter](CNoise& voice) {
        alSourcef(voice.Source(), AL_REFERENCE_DISTANCE, emitter->falloffReference);
        alSourcef(voice.Source(), AL_MAX_DISTANCE, emitter->falloffMaximum);
        alSourcef(voice.Source(), AL_ROLLOFF_FACTOR, emitter->falloffFactor);
    });
}

void Audio_SetEmitterGain(int32_t index, double gain)
{
    CEmitter* emitter = RunningEmitter(index);
    if (emitter == nullptr)
        return;
    // Negative values become silence, and so does NaN, because the comparison is false for it.
    emitter->gain = gain > 0.0 ? static_cast<float>(gain) : 0.0f;
    // Each source gets what the voice's GetGain returns, not the emitter's gain by itself, so the
    // new value is stored before the loop.
    ForReachableVoices(*emitter, [](CNoise& voice) { alSourcef(voice.Source(), AL_GAIN, voice.GetGain()); });
}

float Audio_GetEmitterGain(int32_t index)
{
    const CEmitter* emitter = RunningEmitter(index);
    return emitter != nullptr ? emitter->gain : 0.0f;
}

void Audio_SetEmitterPitch(int32_t index, double pitch)
{
    CEmitter* emitter = RunningEmitter(index);
    // A negative pitch is refused and the old one stays, unlike a negative gain, which is set to
    // zero. Zero is accepted.
    if (emitter == nullptr || pitch < 0.0)
        return;
    emitter->pitch = static_cast<float>(pitch);
    ForReachableVoices(*emitter, [](CNoise& voice) { alSourcef(voice.Source(), AL_PITCH, voice.GetPitch()); });
}

float Audio_GetEmitterPitch(int32_t index)
{
    const CEmitter* emitter = RunningEmitter(index);
    return emitter != nullptr ? emitter->pitch : 1.0f;
}

void Audio_SetEmitterListenerMask(int32_t index, uint32_t mask)
{
    CEmitter* emitter = RunningEmitter(index);
    if (emitter == nullptr)
        return;
    emitter->listenerMask = mask;
    ForReachableVoices(*emitter, [mask](CNoise& voice) {
        // The voice keeps its own copy of the mask, so both the copy and the source have to change
        // with the emitter.
        voice.listenerMask = mask;
        alSourceSetListenerMask(voice.Source(), mask);
    });
}

uint32_t Audio_GetEmitterListenerMask(int32_t index)
{
    const CEmitter* emitter = RunningEmitter(index);
    return emitter != nullptr ? emitter->listenerMask : 1;
}

void Audio_SetEmitterBus(int32_t index, AudioBus* bus)
{
    if (g_AudioBusRegistry == nullptr)
        return;
    // Uses Audio_GetEmitter directly, so a bad index raises an error even while the system is not
    // running. A null bus is ignored by MoveToBus.
    if (CEmitter* emitter = Audio_GetEmitter(index))
        MoveToBus(*emitter, bus);
}

AudioBus* Audio_GetEmitterBus(int32_t index)
{
    const CEmitter* emitter = Audio_GetEmitter(index);
    return emitter != nullptr ? emitter->bus : nullptr;
}

// With eight slots and active emitters at 0 and 2, the result is 2, lastIndex is 2 and slotCount
// is 8.
int32_t AudioEmitter_Counts(int32_t* lastIndex, int32_t* slotCount)
{
    const cOwningArrayDelete<CEmitter*>& emitters = Audio_State().emitters;
    int32_t count = 0;
    *lastIndex = -1;
    *slotCount = static_cast<int32_t>(emitters.Length());
    for (size_t index = 0; index < emitters.Length(); ++index) {
        // A freed emitter keeps its slot for the next create; it is not live.
        if (emitters[index] != nullptr && emitters[index]->active) {
            ++count;
            *lastIndex = static_cast<int32_t>(index);
        }
    }
    return count;
}

void Audio_UpdateEmitters()
{
    for (CEmitter* emitter : Audio_State().emitters) {
        if (emitter == nullptr || !emitter->active)
            continue;
        // Iterates by reference so that a finished voice's entry can be emptied in place, ready
        // for AddVoice.
        for (CNoise*& entry : emitter->voices) {
            CNoise* voice = entry;
            if (voice == nullptr)
                continue;
            const cAudio_Sound* sound = Audio_GetSound(voice->soundId);
            // A voice is dropped when it is inactive, when its sound no longer exists, or when it
            // has stopped playing. Voices with oggPlayed set are exempt from the playing test, so
            // a pause in their source does not drop them here.
            if (!voice->active || sound == nullptr || (!voice->oggPlayed && !Audio_VoiceIsPlaying(voice))) {
                // The stop state is cleared along with the emitter link, so nothing of the
                // finished playback is left on the voice object.
                voice->active = false;
                voice->stopCounter = 0;
                voice->stopped = false;
                voice->emitter = nullptr;
                entry = nullptr;
                continue;
            }
            alSource3f(voice->Source(), AL_POSITION, emitter->x, emitter->y, emitter->z);
            alSource3f(voice->Source(), AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
            // alGetError returns the recorded error and clears it, so reading it once per voice
            // keeps one failure from being reported for the next voice. The loop goes on after an
            // error.
            const uint32_t error = alGetError();
            if (error != AL_NO_ERROR)
                DebugConsole->Output("Error updating audio emitter %d\n", static_cast<int>(error));
        }
    }
}

// ---- Listener and falloff ----

void AudioListener::Update()
{
    if (alcGetCurrentContext() != nullptr) {
        // AL_ORIENTATION expects six floats in one array, the facing vector first and the up
        // vector after it.
        const float orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
        // Each property is followed by its own error check, so the console line names the one that
        // failed. The master gain is not sent here; Audio_SetMasterGain does that itself.
        alListener3f(AL_POSITION, x, y, z);
        if (const uint32_t error = alGetError())
            DebugConsole->Output("Error setting listener position %d\n", static_cast<int>(error));
        alListener3f(AL_VELOCITY, vx, vy, vz);
        if (const uint32_t error = alGetError())
            DebugConsole->Output("Error setting listener velocity %d\n", static_cast<int>(error));
        alListenerfv(AL_ORIENTATION, orientation);
        if (const uint32_t error = alGetError())
            DebugConsole->Output("Error setting listener orientation %d\n", static_cast<int>(error));
    }
    changed = false;
}

void Audio_SetListenerPosition(int32_t listener, double x, double y, double z)
{
    if (!ListenerIsReachable(listener))
        return;
    AudioListener& target = *Audio_State().listener;
    target.x = static_cast<float>(x);
    target.y = static_cast<float>(y);
    target.z = static_cast<float>(z);
    target.changed = true;
}

void Audio_SetListenerVelocity(int32_t listener, double x, double y, double z)
{
    if (!ListenerIsReachable(listener))
        return;
    AudioListener& target = *Audio_State().listener;
    target.vx = static_cast<float>(x);
    target.vy = static_cast<float>(y);
    target.vz = static_cast<float>(z);
    target.changed = true;
}

void Audio_SetListenerOrientation(int32_t listener, double atX, double atY, double atZ, double upX, double upY,
    double upZ)
{
    if (!ListenerIsReachable(listener))
        return;
    AudioListener& target = *Audio_State().listener;
    const double values[6] = {atX, atY, atZ, upX, upY, upZ};
    // Splits the six values into two vectors. For axis 1, at[1] takes atY from values[1] and up[1]
    // takes upY from values[4].
    for (int axis = 0; axis < 3; ++axis) {
        target.at[axis] = static_cast<float>(values[axis]);
        target.up[axis] = static_cast<float>(values[3 + axis]);
    }
    target.changed = true;
}

void Audio_SetListenerMask(uint32_t mask) { Audio_State().defaultListenerMask = mask; }

uint32_t Audio_GetListenerMask() { return Audio_State().defaultListenerMask; }

void Audio_SetMasterGain(int32_t listener, double gain)
{
    // Needs the running system as well as the listener, because unlike the position setters it
    // calls AL right away.
    if (!ListenerIsReachable(listener) || !Audio_Running())
        return;
    AudioListener& target = *Audio_State().listener;
    target.masterGain = gain > 0.0 ? static_cast<float>(gain) : 0.0f;
    target.changed = true;
    alListenerf(AL_GAIN, target.masterGain);
}

float Audio_GetMasterGain(int32_t listener)
{
    return ListenerIsReachable(listener) ? Audio_State().listener->masterGain : 0.0f;
}

void Audio_SetFalloffModel(int32_t model)
{
    if (Audio_State().noAudio)
        return;
    // The model is stored even when it is unknown. Model 9, for example, leaves AL's distance
    // model as it was, but Audio_GetDistanceModel then returns -1.
    Audio_State().falloffModel = model;
    if (model >= 0 && model < FALLOFF_MODEL_COUNT)
        alDistanceModel(DISTANCE_MODELS[model]);
    else
        DebugConsole->Output("Attempting to set audio falloff to unknown model\n");
}

int32_t Audio_GetDistanceModel()
{
    const int32_t model = Audio_State().falloffModel;
    if (model >= 0 && model < FALLOFF_MODEL_COUNT)
        return DISTANCE_MODELS[model];
    DebugConsole->Output("Audio falloff is an unknown model\n");
    return -1;
}

int32_t Audio_GetListenerData(int32_t listener)
{
    if (!ListenerIsReachable(listener))
        return -1;
    const AudioListener& source = *Audio_State().listener;
    // Entries with a null text carry their number as the value. The float fields widen to double
    // without loss.
    const DsMapPair pairs[] = {{"x", source.x, nullptr}, {"y", source.y, nullptr}, {"z", source.z, nullptr},
        {"vx", source.vx, nullptr}, {"vy", source.vy, nullptr}, {"vz", source.vz, nullptr},
        {"lookat_x", source.at[0], nullptr}, {"lookat_y", source.at[1], nullptr}, {"lookat_z", source.at[2], nullptr},
        {"up_x", source.up[0], nullptr}, {"up_y", source.up[1], nullptr}, {"up_z", source.up[2], nullptr}};
    return DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
}

int32_t Audio_GetListenerInfo(int32_t listener)
{
    if (listener != 0)
        return -1;
    // These entries are constants, so the call is answered for index 0 even when no listener
    // object exists.
    const DsMapPair pairs[] = {{"name", 0.0, "default"}, {"mask", 1.0, nullptr}, {"index", 0.0, nullptr}};
    return DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
}
