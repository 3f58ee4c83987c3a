/*
 * Gives scripts their audio functions: each built-in reads its arguments from RValues, calls the
 * matching Audio_ or AudioGroup_ operation and converts the answer back into an RValue. Most are
 * defined through AUDIO_BUILTIN, which skips the body while audio is off and so leaves the result
 * undefined, as it arrived. The play functions gather their arguments in a SoundPlayParams and
 * finish with its Play. Audio_RegisterBuiltins enters the functions in the registry, and
 * Audio_PostSystemStatus queues an event that reports the audio system as available.
 */
#include "Files/Function/Function_Sound.h"

#include <cmath>

#include "Files/Base/Object.h"
#include "Files/Code/Arguments.h"
#include "Files/Value/Error.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Sound/AudioBus.h"
#include "Files/Sound/AudioGroup.h"
#include "Files/Sound/Audio_BusValues.h"
#include "Files/Sound/Audio_BufferSound.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Recording.h"
#include "Files/Sound/Audio_Stream.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_System.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/Effects/AudioEffectStruct.h"

namespace {

constexpr int SYSTEM_EVENT = 75;

// Asked on every call and not at registration, so a change of the flag takes effect with the next
// call. While it is true the guarded built-ins do not even read their arguments, so a wrong
// argument type goes unreported.
bool AudioOff() { return Audio_State().noAudio; }

// Every built-in but the few that also run with audio off begins with this.
#define AUDIO_BUILTIN(function)                                                                                        \
    static void function##Body(RValue& result, int argc, RValue* args);                                               \
    void function(RValue& result, CInstance*, CInstance*, int argc, RValue* args)                                      \
    {                                                                                                                  \
        if (!AudioOff())                                                                                               \
            function##Body(result, argc, args);                                                                        \
    }                                                                                                                  \
    static void function##Body([[maybe_unused]] RValue& result, [[maybe_unused]] int argc,                            \
        [[maybe_unused]] RValue* args)

// Gives the script an int32 where assigning a double would give a real. The fields are written
// directly, without RValue's assignment, so the target must not hold a reference: callers pass an
// undefined result or a new element.
void SetInt32(RValue& result, int32_t value)
{
    result.v32 = value;
    result.flags = 0;
    result.kind = VALUE_INT32;
}

// Gain, offset, pitch and listener mask after the required arguments: read only for an exact count of
// one to four more; an undefined one keeps its default.
void ReadOptionalPlayArguments(SoundPlayParams& request, int argc, RValue* args, int required)
{
    // For audio_play_sound, with 3 required arguments, a call with 5 has 2 extra: gain and offset
    // are read, pitch and mask keep their defaults.
    const int extra = argc - required;
    // Too many arguments drop all the optional ones, not just the surplus: 8 arguments to
    // audio_play_sound make 5 extra, and not even the gain is read.
    if (extra < 1 || extra > 4)
        return;
    // The count is tested first, so args is not read past its end. Skipping undefined values lets
    // a script set a later option alone, such as a pitch after undefined, undefined.
    auto given = [&](int index) { return index < extra && args[required + index].Kind() != VALUE_UNDEFINED; };
    if (given(0))
        request.gain = static_cast<float>(WZGR(args, required));
    if (given(1))
        request.startOffset = static_cast<float>(WZGR(args, required + 1));
    if (given(2))
        request.pitch = static_cast<float>(WZGR(args, required + 2));
    // Read as an unsigned 32-bit number and not through a float, which could not hold every 32-bit
    // mask exactly.
    if (given(3))
        request.listenerMask = WZGU32(args, required + 3);
}

// Called before the first argument is read, because the play functions accept a varying number. On
// false the error has already been raised, and the caller returns with its result still undefined.
bool EnoughArguments(int argc, int required, const char* name)
{
    if (argc >= required)
        return true;
    Error_Raise("%s requires at least %d arguments", name, required);
    return false;
}

// A member of the play struct as a number: reals, int32s and bools only.
bool ReadNumber(WZObjectBase* object, const char* name, double* out)
{
    // A null object reads as one without members, so callers need not test for it.
    const RValue* value = object != nullptr ? object->FindMember(name) : nullptr;
    if (value == nullptr)
        return false;
    switch (value->Kind()) {
    // A bool keeps its value in the same field as a real, so both are read alike.
    case VALUE_REAL:
    case VALUE_BOOL:
        *out = value->val;
        return true;
    case VALUE_INT32:
        *out = value->v32;
        return true;
    // Strings, undefined and the other kinds count as absent. *out is left alone, so callers must
    // look at the return value before using the number.
    default:
        return false;
    }
}

// A member's number as an int, truncated; outside the int's range (or NaN), -1, which names nothing.
int32_t WholeNumber(double number)
{
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined in C++. The bounds are exclusive and one step wide of the int's limits, since
    // truncation brings 2147483647.9 back to 2147483647. NaN fails both comparisons.
    return number > -2147483649.0 && number < 2147483648.0 ? static_cast<int32_t>(number) : -1;
}

// pObj is read only after the kind says it holds an object; any other kind gives null, which the
// callers treat as no struct.
WZObjectBase* StructOf(const RValue& value) { return value.Kind() == VALUE_OBJECT ? value.pObj : nullptr; }

// Builds the parameters of audio_play_sound_ext. It starts from sound -1 with priority 0 and no
// loop, then overwrites just the members that are present and numeric. A null struct is accepted
// and leaves the starting values.
SoundPlayParams ParamsFromStruct(WZObjectBase* settings)
{
    SoundPlayParams request(-1, 0.0f, false);
    request.listenerMask = 1;
    double number = 0.0;
    // Init takes a whole set of starting values, so it has to come before the other members are
    // applied; run later, it could undo them.
    if (ReadNumber(settings, "sound", &number))
        request.Init(WholeNumber(number), -1, 0.0f, false);
    // A number that does not fit an int becomes -1 here, which the test below treats as no
    // emitter.
    if (ReadNumber(settings, "emitter", &number))
        request.emitterIndex = WholeNumber(number);
    // An emitter takes precedence: the position struct is looked at only when no emitter index was
    // given.
    if (request.emitterIndex == -1) {
        const RValue* position = settings != nullptr ? settings->FindMember("position") : nullptr;
        if (WZObjectBase* place = position != nullptr ? StructOf(*position) : nullptr) {
            request.placement = 1;
            // This list and the names below are matched by position, so a new entry must go in the
            // same place in both.
            float* fields[] = {&request.x, &request.y, &request.z, &request.falloffReference, &request.falloffMaximum,
                &request.falloffFactor};
            const char* names[] = {"x", "y", "z", "falloff_ref", "falloff_max", "falloff_factor"};
            // A coordinate or falloff value missing from the position struct keeps what the
            // request already holds.
            for (size_t i = 0; i < std::size(names); ++i)
                if (ReadNumber(place, names[i], &number))
                    *fields[i] = static_cast<float>(number);
        }
    } else {
        // Placement 2 marks a sound played on an emitter, as 1 above marks one played at a
        // position.
        request.placement = 2;
        const cOwningArrayDelete<CEmitter*>& emitters = Audio_State().emitters;
        // The cast to unsigned lets one comparison refuse both ends: -2 becomes 4294967294, which
        // is not below the length, so the emitter is null and the array is not read.
        request.emitter = static_cast<uint32_t>(request.emitterIndex) < emitters.Length()
            ? emitters[static_cast<size_t>(request.emitterIndex)]
            : nullptr;
    }
    if (ReadNumber(settings, "priority", &number))
        request.priority = static_cast<float>(number);
    // Any number but 0 turns looping on, so true, 1 and -1 mean the same.
    if (ReadNumber(settings, "loop", &number))
        request.loop = number != 0.0;
    if (ReadNumber(settings, "gain", &number))
        request.gain = static_cast<float>(number);
    if (ReadNumber(settings, "offset", &number))
        request.startOffset = static_cast<float>(number);
    if (ReadNumber(settings, "pitch", &number))
        request.pitch = static_cast<float>(number);
    // The limit lies just under 2^63, so the conversion to int64 is defined. Going through int64
    // then keeps the low 32 bits even of negative numbers: -1 gives 0xFFFFFFFF and 4294967297
    // gives 1. A refused number leaves the mask as it was.
    if (ReadNumber(settings, "listener_mask", &number) && std::isfinite(number) && std::fabs(number) < 9.2e18)
        request.listenerMask = static_cast<uint32_t>(static_cast<int64_t>(number));
    return request;
}

// Writes to the debug console and raises no script error, so a game that still calls these
// functions keeps running.
void Deprecated(const char* name) { DebugConsole->Output("%s :: deprecated function\n", name); }

// Shared by the six getters of emitter coordinates. It fetches all three values and returns one;
// component must be 0, 1 or 2, for x, y and z.
float EmitterComponent(int32_t index, int component, bool velocity)
{
    float values[3];
    if (velocity)
        Audio_GetEmitterVelocity(index, values);
    else
        Audio_GetEmitterPosition(index, values);
    return values[component];
}

}  // namespace

// ---- Listener ----
AUDIO_BUILTIN(F_AudioListenerPosition) { Audio_SetListenerPosition(0, WZGR(args, 0), WZGR(args, 1), WZGR(args, 2)); }
// The functions without a listener argument act on listener 0; the Set forms below take the index
// first, which moves every other argument up by one.
AUDIO_BUILTIN(F_AudioListenerVelocity) { Audio_SetListenerVelocity(0, WZGR(args, 0), WZGR(args, 1), WZGR(args, 2)); }
AUDIO_BUILTIN(F_AudioListenerOrientation)
{
    Audio_SetListenerOrientation(
        0, WZGR(args, 0), WZGR(args, 1), WZGR(args, 2), WZGR(args, 3), WZGR(args, 4), WZGR(args, 5));
}
AUDIO_BUILTIN(F_AudioListenerSetPosition)
{
    Audio_SetListenerPosition(WZGI32(args, 0), WZGR(args, 1), WZGR(args, 2), WZGR(args, 3));
}
AUDIO_BUILTIN(F_AudioListenerSetVelocity)
{
    Audio_SetListenerVelocity(WZGI32(args, 0), WZGR(args, 1), WZGR(args, 2), WZGR(args, 3));
}
AUDIO_BUILTIN(F_AudioListenerSetOrientation)
{
    Audio_SetListenerOrientation(
        WZGI32(args, 0), WZGR(args, 1), WZGR(args, 2), WZGR(args, 3), WZGR(args, 4), WZGR(args, 5), WZGR(args, 6));
}
AUDIO_BUILTIN(F_AudioListenerGetData) { result = static_cast<double>(Audio_GetListenerData(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioGetListenerInfo) { result = static_cast<double>(Audio_GetListenerInfo(WZGI32(args, 0))); }
// A fixed answer that does not consult the audio state.
AUDIO_BUILTIN(F_AudioGetListenerCount) { result = 1.0; }
AUDIO_BUILTIN(F_AudioGetListenerMask) { result = static_cast<double>(Audio_GetListenerMask()); }
// The cast keeps the bits of the signed argument, so -1 selects all 32 bits of the mask.
AUDIO_BUILTIN(F_AudioSetListenerMask) { Audio_SetListenerMask(static_cast<uint32_t>(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioFalloffSetModel) { Audio_SetFalloffModel(WZGI32(args, 0)); }
// Same operation as audio_set_master_gain below, with index 0.
AUDIO_BUILTIN(F_AudioMasterGain) { Audio_SetMasterGain(0, WZGR(args, 0)); }
AUDIO_BUILTIN(F_AudioSetMasterGain) { Audio_SetMasterGain(WZGI32(args, 0), WZGR(args, 1)); }
AUDIO_BUILTIN(F_AudioGetMasterGain) { result = static_cast<double>(Audio_GetMasterGain(WZGI32(args, 0))); }

// ---- Emitters ----
AUDIO_BUILTIN(F_AudioEmitterCreate) { SetInt32(result, Audio_CreateEmitter()); }
AUDIO_BUILTIN(F_AudioEmitterFree) { Audio_FreeEmitter(WZGI32(args, 0)); }
AUDIO_BUILTIN(F_AudioEmitterExists) { result = Audio_EmitterExists(WZGI32(args, 0)); }
AUDIO_BUILTIN(F_AudioEmitterGetX) { result = static_cast<double>(EmitterComponent(WZGI32(args, 0), 0, false)); }
AUDIO_BUILTIN(F_AudioEmitterGetY) { result = static_cast<double>(EmitterComponent(WZGI32(args, 0), 1, false)); }
AUDIO_BUILTIN(F_AudioEmitterGetZ) { result = static_cast<double>(EmitterComponent(WZGI32(args, 0), 2, false)); }
AUDIO_BUILTIN(F_AudioEmitterGetVX) { result = static_cast<double>(EmitterComponent(WZGI32(args, 0), 0, true)); }
AUDIO_BUILTIN(F_AudioEmitterGetVY) { result = static_cast<double>(EmitterComponent(WZGI32(args, 0), 1, true)); }
AUDIO_BUILTIN(F_AudioEmitterGetVZ) { result = static_cast<double>(EmitterComponent(WZGI32(args, 0), 2, true)); }
AUDIO_BUILTIN(F_AudioEmitterPosition)
{
    Audio_SetEmitterPosition(WZGI32(args, 0), WZGR(args, 1), WZGR(args, 2), WZGR(args, 3));
}
AUDIO_BUILTIN(F_AudioEmitterVelocity)
{
    Audio_SetEmitterVelocity(WZGI32(args, 0), WZGR(args, 1), WZGR(args, 2), WZGR(args, 3));
}
AUDIO_BUILTIN(F_AudioEmitterFalloff)
{
    Audio_SetEmitterFalloff(WZGI32(args, 0), WZGR(args, 1), WZGR(args, 2), WZGR(args, 3));
}
AUDIO_BUILTIN(F_AudioEmitterGetGain) { result = static_cast<double>(Audio_GetEmitterGain(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioEmitterGain) { Audio_SetEmitterGain(WZGI32(args, 0), WZGR(args, 1)); }
AUDIO_BUILTIN(F_AudioEmitterGetPitch) { result = static_cast<double>(Audio_GetEmitterPitch(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioEmitterPitch) { Audio_SetEmitterPitch(WZGI32(args, 0), WZGR(args, 1)); }
AUDIO_BUILTIN(F_AudioEmitterGetListenerMask)
{
    // As an int32, a mask with its top bit set reads as negative: 0xFFFFFFFF comes back as -1.
    // Passing that number to the setter restores the same bits.
    SetInt32(result, static_cast<int32_t>(Audio_GetEmitterListenerMask(WZGI32(args, 0))));
}
AUDIO_BUILTIN(F_AudioEmitterSetListenerMask)
{
    Audio_SetEmitterListenerMask(WZGI32(args, 0), static_cast<uint32_t>(WZGI32(args, 1)));
}
// A bus or effect argument of another kind reads as none: the operations then do nothing.
AUDIO_BUILTIN(F_AudioEmitterGetBus)
{
    // The emitter is checked before its bus is asked for. Without an emitter or a bus the result
    // stays undefined, which a script can test for.
    if (AudioBus* bus = Audio_EmitterExists(WZGI32(args, 0)) ? Audio_GetEmitterBus(WZGI32(args, 0)) : nullptr)
        result = Audio_ObjectValue(bus);
}
AUDIO_BUILTIN(F_AudioEmitterBus) { Audio_SetEmitterBus(WZGI32(args, 0), Audio_BusOfValue(args[1])); }

// ---- Playback ----
AUDIO_BUILTIN(F_AudioPlaySound)
{
    if (!EnoughArguments(argc, 3, "audio_play_sound"))
        return;
    // The arguments are sound, priority and loop in that order; the optional ones start at index
    // 3.
    SoundPlayParams request(WZGI32(args, 0), static_cast<float>(WZGR(args, 1)), WZGB(args, 2));
    ReadOptionalPlayArguments(request, argc, args, 3);
    result = static_cast<double>(request.Play());
}
AUDIO_BUILTIN(F_AudioPlaySoundOn)
{
    if (!EnoughArguments(argc, 4, "audio_play_sound_on"))
        return;
    // Here the loop flag comes before the priority, the reverse of audio_play_sound. The emitter
    // and the sound are both plain integers, so the compiler would not notice if they were
    // swapped.
    SoundPlayParams request(WZGI32(args, 0), WZGI32(args, 1), WZGB(args, 2), static_cast<float>(WZGR(args, 3)));
    ReadOptionalPlayArguments(request, argc, args, 4);
    result = static_cast<double>(request.Play());
}
AUDIO_BUILTIN(F_AudioPlaySoundAt)
{
    if (!EnoughArguments(argc, 9, "audio_play_sound_at"))
        return;
    // Indices 1 to 6 are x, y, z, then the falloff reference, maximum and factor. The casts are
    // required: braces do not allow a double to narrow to float implicitly.
    const SoundPosition position{static_cast<float>(WZGR(args, 1)), static_cast<float>(WZGR(args, 2)),
        static_cast<float>(WZGR(args, 3)), static_cast<float>(WZGR(args, 4)), static_cast<float>(WZGR(args, 5)),
        static_cast<float>(WZGR(args, 6))};
    SoundPlayParams request(WZGI32(args, 0), WZGB(args, 7), static_cast<float>(WZGR(args, 8)), position);
    // The nine required arguments end at index 8, so a call with every option has 13.
    ReadOptionalPlayArguments(request, argc, args, 9);
    result = static_cast<double>(request.Play());
}
// An argument that is no struct becomes a null one, so Play is still called, with sound -1.
AUDIO_BUILTIN(F_AudioPlaySoundExt) { result = static_cast<double>(ParamsFromStruct(StructOf(args[0])).Play()); }
AUDIO_BUILTIN(F_AudioStopSound) { Audio_StopSound(WZGI32(args, 0)); }
AUDIO_BUILTIN(F_AudioPauseSound) { Audio_PauseSound(WZGI32(args, 0)); }
AUDIO_BUILTIN(F_AudioResumeSound) { Audio_ResumeSound(WZGI32(args, 0)); }
AUDIO_BUILTIN(F_AudioPauseAll) { Audio_PauseAll(); }
AUDIO_BUILTIN(F_AudioResumeAll) { Audio_ResumeAll(); }
AUDIO_BUILTIN(F_AudioStopAll) { Audio_StopAll(false); }
// The explicit 1.0 and 0.0 make the answer a real and not a bool; the other yes-or-no functions
// written this way do the same.
AUDIO_BUILTIN(F_AudioIsPlaying) { result = Audio_IsPlaying(WZGI32(args, 0)) ? 1.0 : 0.0; }
AUDIO_BUILTIN(F_AudioIsPaused) { result = Audio_IsPaused(WZGI32(args, 0)) ? 1.0 : 0.0; }
AUDIO_BUILTIN(F_AudioExists) { result = Audio_Exists(WZGI32(args, 0)) ? 1.0 : 0.0; }
AUDIO_BUILTIN(F_AudioGetType) { result = static_cast<double>(Audio_GetType(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioGetName) { RValue::SetString(&result, Audio_GetName(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioSoundLength) { result = static_cast<double>(Audio_GetSoundLength(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioChannelNum) { Audio_SetChannelCount(WZGI32(args, 0)); }
AUDIO_BUILTIN(F_AudioSystem) { result = Audio_IsEnabled() ? 1.0 : 0.0; }

// Asks the same question as F_AudioExists but is defined without the macro, so it gives a 0 or 1
// even with audio off, when the other leaves its result undefined.
void F_AudioSoundIsPlayable(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Audio_Exists(WZGI32(args, 0)) ? 1.0 : 0.0;
}
// The command is read for its type check only.
void F_MCICommand(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    WZGS(args, 0);
    RValue::SetString(&result, "");
}
// This function and the next answer true without looking at the noAudio flag, so a true here does
// not mean that the guarded functions will run.
void F_AudioSystemIsAvailable(RValue& result, CInstance*, CInstance*, int, RValue*) { result = true; }
void F_AudioSystemIsInitialised(RValue& result, CInstance*, CInstance*, int, RValue*) { result = true; }

// ---- Sound and voice properties ----
AUDIO_BUILTIN(F_AudioSoundGain) { Audio_SetSoundGain(WZGI32(args, 0), WZGF(args, 1), WZGI32(args, 2)); }
AUDIO_BUILTIN(F_AudioSoundGetGain) { result = static_cast<double>(Audio_GetSoundGain(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioSoundPitch) { Audio_SetSoundPitch(WZGI32(args, 0), WZGF(args, 1)); }
AUDIO_BUILTIN(F_AudioSoundGetPitch) { result = static_cast<double>(Audio_GetSoundPitch(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioSoundSetTrackPosition) { Audio_SetTrackPosition(WZGI32(args, 0), WZGF(args, 1)); }
AUDIO_BUILTIN(F_AudioSoundGetTrackPosition)
{
    result = static_cast<double>(Audio_GetTrackPosition(WZGI32(args, 0)));
}
AUDIO_BUILTIN(F_AudioSoundLoop) { Audio_SetLoop(WZGI32(args, 0), WZGB(args, 1)); }
AUDIO_BUILTIN(F_AudioSoundGetLoop) { result = Audio_GetLoop(WZGI32(args, 0)); }
AUDIO_BUILTIN(F_AudioSoundLoopStart) { Audio_SetLoopStart(WZGI32(args, 0), WZGR(args, 1)); }
AUDIO_BUILTIN(F_AudioSoundGetLoopStart) { result = Audio_GetLoopStart(WZGI32(args, 0)); }
AUDIO_BUILTIN(F_AudioSoundLoopEnd) { Audio_SetLoopEnd(WZGI32(args, 0), WZGR(args, 1)); }
AUDIO_BUILTIN(F_AudioSoundGetLoopEnd) { result = Audio_GetLoopEnd(WZGI32(args, 0)); }
// Answers a real, while the emitter function of the same purpose answers an int32.
AUDIO_BUILTIN(F_AudioSoundGetListenerMask)
{
    result = static_cast<double>(Audio_GetSoundListenerMask(WZGI32(args, 0)));
}
AUDIO_BUILTIN(F_AudioSoundSetListenerMask)
{
    Audio_SetSoundListenerMask(WZGI32(args, 0), static_cast<uint32_t>(WZGI32(args, 1)));
}
AUDIO_BUILTIN(F_AudioSoundGetAudioGroup) { SetInt32(result, Audio_GetSoundGroup(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioGroupStopAll) { Audio_StopGroup(WZGI32(args, 0)); }

// ---- Recording ----
AUDIO_BUILTIN(F_AudioStartRecording) { result = static_cast<double>(Audio_StartRecording(WZGI32(args, 0))); }
// Defined without the macro, unlike the function that starts a recording, so a stop request still
// reaches Audio_StopRecording when audio is off.
void F_AudioStopRecording(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(Audio_StopRecording(WZGI32(args, 0)));
}
AUDIO_BUILTIN(F_AudioGetRecorderCount) { result = static_cast<double>(Audio_GetRecorderCount()); }
AUDIO_BUILTIN(F_AudioGetRecorderInfo) { result = static_cast<double>(Audio_GetRecorderInfo(WZGI32(args, 0))); }

// ---- Audio groups ----
AUDIO_BUILTIN(F_AudioGroupLoad) { result = AudioGroup_StartLoad(WZGI32(args, 0)) ? 1.0 : 0.0; }
AUDIO_BUILTIN(F_AudioGroupUnload) { result = AudioGroup_Unload(WZGI32(args, 0)) ? 1.0 : 0.0; }
AUDIO_BUILTIN(F_AudioGroupIsLoaded) { result = AudioGroup_IsLoaded(WZGI32(args, 0)) ? 1.0 : 0.0; }
AUDIO_BUILTIN(F_AudioGroupLoadProgress) { result = AudioGroup_LoadProgress(WZGI32(args, 0)); }
AUDIO_BUILTIN(F_AudioGroupName) { RValue::SetString(&result, AudioGroup_GetName(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioGroupSetGain) { Audio_SetGroupGain(WZGI32(args, 0), WZGF(args, 1), WZGI32(args, 2)); }
AUDIO_BUILTIN(F_AudioGroupGetGain) { result = static_cast<double>(Audio_GetGroupGain(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioGroupGetAssets)
{
    // The list is returned by value, so it cannot change while the script array is being filled
    // from it.
    const std::vector<int32_t> assets = Audio_GetGroupAssets(WZGI32(args, 0));
    Array_CreateResult(result);
    for (int32_t asset : assets) {
        // A new element for each asset, because SetInt32 overwrites fields without releasing what
        // they held.
        RValue element;
        SetInt32(element, asset);
        Array_Append(result, element);
    }
}

// ---- Buffer sounds and play queues ----
AUDIO_BUILTIN(F_AudioCreateBufferSound)
{
    result = static_cast<double>(Audio_CreateBufferSound(
        WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4), WZGI32(args, 5)));
}
AUDIO_BUILTIN(F_AudioFreeBufferSound) { result = static_cast<double>(Audio_FreeBufferSound(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioCreatePlayQueue)
{
    result = static_cast<double>(Audio_CreatePlayQueue(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2)));
}
AUDIO_BUILTIN(F_AudioFreePlayQueue) { result = static_cast<double>(Audio_FreePlayQueue(WZGI32(args, 0))); }
AUDIO_BUILTIN(F_AudioQueueSound)
{
    result = static_cast<double>(
        Audio_QueueBufferSound(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3)));
}

// ---- Sync groups and streams ----
AUDIO_BUILTIN(F_AudioCreateSyncGroup) { result = static_cast<double>(Audio_CreateSyncGroup(WZGI32(args, 0) > 0)); }
AUDIO_BUILTIN(F_AudioPlayInSyncGroup)
{
    result = static_cast<double>(Audio_PlayInSyncGroup(WZGI32(args, 0), WZGI32(args, 1)));
}
// The group commands answer 0 whatever happened.
#define SYNC_GROUP_COMMAND(function, operation)                                                                         \
    AUDIO_BUILTIN(function)                                                                                            \
    {                                                                                                                  \
        operation(WZGI32(args, 0));                                                                                    \
        result = 0.0;                                                                                                  \
    }
// Each line expands to a complete function definition, hence no semicolons. The definitions go
// through AUDIO_BUILTIN as well, so the fixed 0 is given only while audio is on; otherwise the
// result stays undefined.
SYNC_GROUP_COMMAND(F_AudioDestroySyncGroup, Audio_DestroySyncGroup)
SYNC_GROUP_COMMAND(F_AudioStartSyncGroup, Audio_StartSyncGroup)
SYNC_GROUP_COMMAND(F_AudioPauseSyncGroup, Audio_PauseSyncGroup)
SYNC_GROUP_COMMAND(F_AudioResumeSyncGroup, Audio_ResumeSyncGroup)
SYNC_GROUP_COMMAND(F_AudioStopSyncGroup, Audio_StopSyncGroup)
SYNC_GROUP_COMMAND(F_AudioSyncGroupDebug, Audio_SetSyncGroupDebug)
#undef SYNC_GROUP_COMMAND
AUDIO_BUILTIN(F_AudioSyncGroupGetTrackPos)
{
    result = static_cast<double>(Audio_GetSyncGroupTrackPosition(WZGI32(args, 0)));
}
AUDIO_BUILTIN(F_AudioSyncGroupIsPlaying) { result = Audio_SyncGroupIsPlaying(WZGI32(args, 0)) ? 1.0 : 0.0; }
AUDIO_BUILTIN(F_AudioSyncGroupIsPaused) { result = Audio_SyncGroupIsPaused(WZGI32(args, 0)) ? 1.0 : 0.0; }
AUDIO_BUILTIN(F_AudioCreateStream) { result = static_cast<double>(Audio_CreateStream(WZGS(args, 0))); }
AUDIO_BUILTIN(F_AudioDestroyStream) { result = static_cast<double>(Audio_DestroyStream(WZGI32(args, 0))); }

// ---- Buses and effects ----
AUDIO_BUILTIN(F_AudioBusCreate)
{
    // When no bus is created the result stays undefined, so a script never receives an object
    // value made from null.
    if (AudioBus* bus = Audio_CreateBus())
        result = Audio_ObjectValue(bus);
}
AUDIO_BUILTIN(F_AudioEffectCreate)
{
    // Checked by hand because the effect type is read from the first argument; without this test
    // an empty call would read past the arguments.
    if (argc < 1) {
        Error_Raise("audio_effect_create requires at least 1 argument");
        return;
    }
    // The second argument is optional. If it is missing or not a struct, the effect is created
    // with null parameters and no error is raised here.
    WZObjectBase* params = argc >= 2 && args[1].Kind() == VALUE_OBJECT ? args[1].pObj : nullptr;
    // A null effect leaves the result undefined.
    if (AudioEffectStruct* effect = Audio_CreateEffect(WZGU32(args, 0), params))
        result = Audio_ObjectValue(effect);
}
AUDIO_BUILTIN(F_AudioBusGetEmitters)
{
    const std::vector<int32_t> emitters = Audio_GetBusEmitters(Audio_BusOfValue(args[0]));
    Array_CreateResult(result);
    // Emitter indices go into the array as reals, whereas the assets of an audio group are stored
    // as int32s.
    for (int32_t emitter : emitters)
        Array_Append(result, RValue(static_cast<double>(emitter)));
}
AUDIO_BUILTIN(F_AudioBusClearEmitters) { Audio_ClearBusEmitters(Audio_BusOfValue(args[0])); }

AUDIO_BUILTIN(F_AudioDebug)
{
    // Only a number above 0 turns debugging on; 0 and negative numbers turn it off.
    Audio_SetDebug(WZGI32(args, 0) > 0);
    result = 0.0;
}

// ---- The older music functions ----
AUDIO_BUILTIN(F_AudioPlayMusic) { Deprecated("audio_play_music"); }
AUDIO_BUILTIN(F_AudioStopMusic) { Deprecated("audio_stop_music"); }
AUDIO_BUILTIN(F_AudioPauseMusic) { Deprecated("audio_pause_music"); }
AUDIO_BUILTIN(F_AudioResumeMusic) { Deprecated("audio_resume_music"); }
AUDIO_BUILTIN(F_AudioMusicGain) { Deprecated("audio_music_gain"); }
// The one older music function that sets a result: 0 lets a script waiting for music to end carry
// on. With audio off there is neither a message nor a result.
AUDIO_BUILTIN(F_AudioMusicIsPlaying)
{
    Deprecated("audio_music_is_playing");
    result = 0.0;
}

// Function_Add appends, and an entry's position is its function index, so the order of
// SOUND_BUILTINS decides the indices. Call it once: a second call would append every name again
// under new indices.
void Audio_RegisterBuiltins()
{
// The list gives the argument count before the function, while Function_Add takes the function
// first, so the two are swapped here.
#define SOUND_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SOUND_BUILTINS(SOUND_REGISTER)
#undef SOUND_REGISTER
}

// Runs whatever the noAudio flag says and always reports "available", in line with
// F_AudioSystemIsAvailable.
void Audio_PostSystemStatus()
{
    // Both entries carry their value as text, with the number slot left at 0.0. Scripts find them
    // under the keys event_type and status.
    const DsMapPair pairs[] = {{"event_type", 0.0, "audio_system_status"}, {"status", 0.0, "available"}};
    // The new map goes straight to the event queue; no handle is kept here and nothing here frees
    // it. The pair count is taken from the array, so adding a pair needs no other change.
    Async_QueueMapEvent(DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs), SYSTEM_EVENT);
}
