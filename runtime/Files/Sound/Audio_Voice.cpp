/*
 * Plays sounds on voices and changes them while they play. A SoundPlayParams checks a request,
 * takes a voice from Audio_AllocateVoice, fills in the record and its AL source, and returns a
 * voice id. The setters and getters below accept that id or, in many cases, a sound id, which
 * stands for the sound itself and often for the voices playing it. What reaches AL is combined
 * from the voice, its sound and its emitter, so a change to one of them means computing the value
 * again. Voices played by the Ogg player are steered through it by source slot, the others
 * directly through AL.
 */
#include "Files/Sound/Audio_Voice.h"

#include <algorithm>
#include <cmath>

#include "Files/Debug/Console.h"
#include "Files/Sound/AudioBus.h"
#include "Files/Sound/AudioGroup.h"
#include "Files/Sound/Audio_BufferSound.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_OggPlayer.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

// Sound ids and voice ids share one number range, split at AUDIO_VOICE_BASE. Functions that take
// either kind branch on this test.
bool IsVoiceId(int32_t id) { return id >= AUDIO_VOICE_BASE; }

// Gains below 0 and NaN are 0.
float ClampGain(float gain) { return gain > 0.0f ? gain : 0.0f; }

// The variable starts as AL_INITIAL, so a query that writes nothing reads as a source that has not
// played.
uint32_t SourceState(const CNoise& voice)
{
    int32_t state = static_cast<int32_t>(AL_INITIAL);
    alGetSourcei(voice.Source(), AL_SOURCE_STATE, &state);
    return static_cast<uint32_t>(state);
}

// A paused source counts here too, because it still holds its place and must not be handed to
// another sound.
bool SourceIsPlayingOrPaused(const CNoise& voice)
{
    const uint32_t state = SourceState(voice);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Active, not stopping and with a source: the voices a change of setting reaches.
bool Reachable(const CNoise& voice) { return voice.active && !voice.Stopping() && voice.Source() != 0; }

// Walks the live list, so the action must not add voices to it or take any out.
template <typename Action>
void ForEachVoice(Action action)
{
    for (CNoise* voice : Audio_State().voices) {
        if (voice != nullptr)
            action(*voice);
    }
}

// The voice for a voice id, or every voice of a sound id.
template <typename Action>
void ForIdVoices(int32_t id, Action action)
{
    if (IsVoiceId(id)) {
        if (CNoise* voice = Audio_FindVoice(id))
            action(*voice);
        return;
    }
    ForEachVoice([&](CNoise& voice) {
        if (voice.soundId == id)
            action(voice);
    });
}

// Copies a started voice to its AL source. The voice's sound, emitter, gain, pitch and start
// offset must already be set, because GetGain, GetPitch, GetStartOffset and GetBus read them. The
// source may have served another sound before, so old settings have to be overwritten.
void SetUpSource(const SoundPlayParams& request, CNoise& voice)
{
    const uint32_t source = voice.Source();
    const cAudio_Sound& sound = *request.sound;
    if (sound.UsesOgg()) {
        // AL looping stays off for Ogg sounds: their loop flag goes to the Ogg player, as in
        // Audio_SetLoop.
        alSourcei(source, AL_LOOPING, 0);
    } else if (sound.isQueue == 0) {
        alSourcei(source, AL_BUFFER, sound.alBuffer);
        alSourcef(source, AL_SEC_OFFSET, voice.GetStartOffset());
        alSourcei(source, AL_LOOPING, request.loop ? 1 : 0);
        alSourced(source, AL_LOOP_START_OFFSET, voice.loopStart);
        alSourced(source, AL_LOOP_END_OFFSET, voice.loopEnd);
    }
    alSourcef(source, AL_GAIN, voice.GetGain());
    alSourcef(source, AL_PITCH, voice.GetPitch());
    alSourceSetBus(source, voice.GetBus());
    // Applies to the next play call, so it has to be set before the sound is started.
    alSetNextPlayMask(voice.listenerMask);
    if (request.placement == 0) {
        alSourcef(source, AL_MAX_DISTANCE, 100000.0f);
        // A relative position of zero puts the source at the listener, so the sound stays there
        // wherever the listener moves.
        alSourcei(source, AL_SOURCE_RELATIVE, 1);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        return;
    }
    // Placement 2 takes position, velocity and falloff from the emitter; placement 1 takes them
    // from the request and stands still. Refused has already turned away placement 2 without an
    // emitter, so the pointer can be used here.
    const bool onEmitter = request.placement == 2;
    const CEmitter* emitter = request.emitter;
    alSourcef(source, AL_MAX_DISTANCE, onEmitter ? emitter->falloffMaximum : request.falloffMaximum);
    alSourcei(source, AL_SOURCE_RELATIVE, 0);
    if (onEmitter) {
        alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
        alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
    } else {
        alSource3f(source, AL_POSITION, request.x, request.y, request.z);
        alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    }
    alSourcef(source, AL_REFERENCE_DISTANCE, onEmitter ? emitter->falloffReference : request.falloffReference);
    alSourcef(source, AL_ROLLOFF_FACTOR, onEmitter ? emitter->falloffFactor : request.falloffFactor);
    alSourcei(source, AL_DISTANCE_MODEL, Audio_GetDistanceModel());
}

// A negative length becomes 0, so the loop limits built on it cannot drop below zero.
float SoundLengthOf(int32_t soundId)
{
    return std::max(Audio_GetSoundLength(soundId), 0.0f);
}

}  // namespace

// ---- The voice record ----

CNoise::CNoise() : listenerMask(Audio_State().defaultListenerMask) { gain.Init(1.0f); }

float CNoise::GetGain() const
{
    const cAudio_Sound* sound = Audio_GetSound(soundId);
    return gain.Get() * (sound != nullptr ? sound->gain.Get() : 1.0f) * (emitter != nullptr ? emitter->gain : 1.0f)
        * (sound != nullptr ? Audio_GetGroupGain(sound->audioGroup) : 1.0f);
}

// Multiplies the sound, voice and emitter pitches: a sound at 2.0 and a voice at 0.5 with no
// emitter play at 1.0.
float CNoise::GetPitch() const
{
    const cAudio_Sound* sound = Audio_GetSound(soundId);
    return (sound != nullptr ? sound->pitch : 1.0f) * pitch * (emitter != nullptr ? emitter->pitch : 1.0f);
}

// An offset of exactly -1 means the request named none, and the sound's own track position is
// used. The exact comparison works because Init stores that same constant.
float CNoise::GetStartOffset() const
{
    if (startOffset != -1.0f)
        return startOffset;
    const cAudio_Sound* sound = Audio_GetSound(soundId);
    return sound != nullptr ? sound->trackPosition : 0.0f;
}

// A voice on an emitter follows the emitter's bus, even when that is null. The others use the main
// bus, or null when there is no registry.
AudioBus* CNoise::GetBus() const
{
    if (emitter != nullptr)
        return emitter->bus;
    return g_AudioBusRegistry != nullptr ? g_AudioBusRegistry->MainBus() : nullptr;
}

// Gives 0 for a slot out of range or when the sources are gone. AL does not use 0 as a source
// name, so callers can test for it.
uint32_t CNoise::Source() const
{
    const AudioState& state = Audio_State();
    if (sourceSlot < 0 || sourceSlot >= state.sourceCount || state.sourceNames == nullptr)
        return 0;
    return state.sourceNames[sourceSlot];
}

// ---- Play requests ----

SoundPlayParams::SoundPlayParams(int32_t id, float requestPriority, bool requestLoop)
{
    Init(id, -1, requestPriority, requestLoop);
}

SoundPlayParams::SoundPlayParams(int32_t id, bool requestLoop, float requestPriority, const SoundPosition& position)
    : placement(1), x(position.x), y(position.y), z(position.z), falloffReference(position.falloffReference),
      falloffMaximum(position.falloffMaximum), falloffFactor(position.falloffFactor)
{
    Init(id, -1, requestPriority, requestLoop);
}

SoundPlayParams::SoundPlayParams(int32_t index, int32_t id, bool requestLoop, float requestPriority) : placement(2)
{
    Init(id, index, requestPriority, requestLoop);
}

// Shared by the three constructors. It looks the sound and emitter up once; either may come out
// null, which Refused reports later.
void SoundPlayParams::Init(int32_t id, int32_t index, float requestPriority, bool requestLoop)
{
    soundId = id;
    sound = Audio_GetSound(id);
    emitterIndex = index;
    const cOwningArrayDelete<CEmitter*>& emitters = Audio_State().emitters;
    // The cast lets one comparison cover both ends: an index of -1 becomes 4294967295, which is
    // past the array, so requests without an emitter get null.
    emitter = static_cast<uint32_t>(index) < emitters.Length() ? emitters[static_cast<size_t>(index)] : nullptr;
    loop = requestLoop;
    gain = 1.0f;
    startOffset = -1.0f;
    pitch = 1.0f;
    priority = requestPriority;
    listenerMask = emitter != nullptr ? emitter->listenerMask : 1;
}

// The order matters: the sound is tested before its group is read, and the emitter before its
// active flag. Start and SetUpSource rely on these tests and do not repeat them.
bool SoundPlayParams::Refused() const
{
    if (!Audio_Running())
        return true;
    if (sound == nullptr) {
        DebugConsole->Output("Error: No sound found for asset index %d\n", soundId);
        return true;
    }
    if (!AudioGroup_IsLoaded(sound->audioGroup)) {
        DebugConsole->Output("Error: Audio group for %s (%d) is not loaded\n", Audio_GetName(soundId), sound->audioGroup);
        return true;
    }
    if (placement == 2 && emitter == nullptr) {
        DebugConsole->Output("Error: No emitter found for index %d\n", emitterIndex);
        return true;
    }
    if (placement == 2 && !emitter->active) {
        DebugConsole->Output("Error: Emitter %d is inactive\n", emitterIndex);
        return true;
    }
    return false;
}

// Returns the new voice id, or -1 if the request is refused or no voice can be had. The record and
// source are set up by Start before the sound is told to play on them.
int32_t SoundPlayParams::Play()
{
    if (Refused())
        return -1;
    CNoise* voice = Audio_AllocateVoice(soundId, priority);
    if (voice == nullptr)
        return -1;
    Audio_CheckALError("Before playing sound");
    Start(*voice);
    sound->Play(voice);
    Audio_CheckALError("After playing sound");
    return static_cast<int32_t>(voice->voiceId);
}

void SoundPlayParams::Start(CNoise& target) const
{
    CNoise* voice = &target;
    AudioState& state = Audio_State();
    voice->stopCounter = 0;
    // Each start takes a fresh id, so an id kept from an earlier play does not reach the new sound
    // on a reused record.
    voice->voiceId = state.nextVoiceId++;
    voice->soundId = soundId;
    voice->priority = priority;
    // Play queues never loop, whatever the request says; Audio_SetLoop keeps to the same rule.
    voice->loop = loop && sound->isQueue == 0;
    voice->gain.Init(gain);
    voice->startOffset = startOffset;
    voice->pitch = pitch;
    voice->listenerMask = listenerMask;
    // Null for placements 0 and 1, which also drops any emitter left from the record's previous
    // use.
    voice->emitter = emitter;
    voice->loopStart = sound->loopStart;
    voice->loopEnd = sound->loopEnd;
    if (placement == 2)
        emitter->AddVoice(voice);
    // Comes last, because it reads back the fields set above.
    SetUpSource(*this, *voice);
}

// ---- Finding voices ----

CNoise* Audio_AllocateVoice(int32_t soundId, float priority)
{
    // Tries four ways in turn: the voice a play queue already has, an idle voice, a new voice
    // while the limit allows, and last the voice of lowest priority. Null means that none of them
    // worked.
    AudioState& state = Audio_State();
    if (state.noAudio)
        return nullptr;
    // A queue goes back to its own voice if that voice is idle, its sound is gone, or its source
    // is neither playing nor paused. An active voice of an Ogg queue is not taken back.
    if (Audio_IsQueueId(soundId)) {
        if (CNoise* voice = Audio_FindVoiceOfSound(soundId)) {
            const cAudio_Sound* sound = Audio_GetSound(soundId);
            if (!voice->active || sound == nullptr || (!sound->UsesOgg() && !SourceIsPlayingOrPaused(*voice)))
                return voice;
        }
    }
    const size_t count = state.voices.Length();
    for (size_t index = 0; index < count; ++index) {
        CNoise* voice = state.voices[index];
        // A queue voice with buffers still queued on its source is passed over even when inactive,
        // since another sound would disturb them.
        if (Audio_IsQueueId(voice->soundId)) {
            int32_t queued = 0;
            alGetSourcei(voice->Source(), AL_BUFFERS_QUEUED, &queued);
            if (queued >= 1)
                continue;
        }
        if (!voice->active)
            return voice;
        // A voice whose source ended by itself is still marked active, so it is reset here before
        // reuse. Active Ogg voices are not judged by their source state.
        if (!voice->oggPlayed) {
            const uint32_t sourceState = SourceState(*voice);
            if (sourceState == AL_STOPPED || sourceState == AL_INITIAL) {
                Audio_ResetVoice(voice);
                return voice;
            }
        }
    }
    if (static_cast<int32_t>(count) < state.voiceLimit) {
        CNoise* voice = new CNoise();
        // The slot equals the index in the list. Because the count is below voiceLimit, it also
        // lies within the sources made by Audio_CreateSources.
        voice->sourceSlot = static_cast<int32_t>(count);
        state.voices.SetLength(count + 1);
        state.voices[count] = voice;
        return voice;
    }
    const cAudio_Sound* sound = Audio_GetSound(soundId);
    const bool requestOgg = sound != nullptr && sound->UsesOgg();
    CNoise* lowest = nullptr;
    for (CNoise* voice : state.voices) {
        // Only a strictly lower priority can be displaced, and the first of equals is chosen. A
        // request of 5 against voices of 5, 3 and 4 takes the 3; against voices that are all 5 it
        // gets nothing. A sound that does not use Ogg cannot displace an Ogg-played voice.
        if ((requestOgg || !voice->oggPlayed) && voice->priority < priority
            && (lowest == nullptr || voice->priority < lowest->priority))
            lowest = voice;
    }
    if (lowest != nullptr)
        Audio_StopVoice(lowest, true);
    return lowest;
}

// Finds active voices that are not stopping, so once a voice is being stopped its id gives null
// and calls made with it have no effect.
CNoise* Audio_FindVoice(int32_t voiceId)
{
    for (CNoise* voice : Audio_State().voices) {
        if (voice->active && !voice->Stopping() && voice->voiceId == static_cast<uint32_t>(voiceId))
            return voice;
    }
    return nullptr;
}

// Does not ask for an active voice: it may return an idle one that last played this sound.
// Audio_AllocateVoice depends on that for queues. With several matches the first in the list wins.
CNoise* Audio_FindVoiceOfSound(int32_t soundId)
{
    for (CNoise* voice : Audio_State().voices) {
        if (!voice->Stopping() && voice->soundId == soundId)
            return voice;
    }
    return nullptr;
}

// ---- Stopping ----

void Audio_ResetVoice(CNoise* voice)
{
    // Cleared before the queue is processed below, so that code sees the voice as no longer
    // active.
    voice->active = false;
    voice->stopCounter = 0;
    voice->stopped = false;
    if (voice->emitter != nullptr)
        voice->emitter->RemoveVoice(voice);
    Audio_ProcessQueueVoice(voice, voice->soundId, true);
    // AL accepts a buffer change only on a source that is stopped or has not played, so the source
    // must have ended before this call, as after alSourceStop in Audio_StopVoice.
    alSourcei(voice->Source(), AL_BUFFER, 0);
}

void Audio_StopVoice(CNoise* voice, bool immediate)
{
    // Inactive voices are ignored, except those of play queues, which can still have queued data
    // to end. Null is accepted, so callers can pass the result of Audio_FindVoice directly.
    if (Audio_State().noAudio || voice == nullptr || (!voice->active && !Audio_IsQueueId(voice->soundId)))
        return;
    if (immediate) {
        voice->stopped = true;
        // The Ogg player ends its stream; the next update then resets the voice.
        if (voice->oggPlayed) {
            voice->stopCounter = 0;
            Ogg_Player().Stop(voice->sourceSlot);
            return;
        }
        alSourceStop(voice->Source());
        const uint32_t error = alGetError();
        if (error != AL_NO_ERROR)
            DebugConsole->Output("Error stopping sound %d error code %d\n", voice->soundId, static_cast<int>(error));
        Audio_ResetVoice(voice);
        return;
    }
    if (voice->Stopping())
        return;
    // Starts the delayed stop. The voice falls silent at once, and Audio_Tick cuts it on the
    // second tick from here.
    voice->stopCounter = 1;
    voice->gain.Set(0.0f, 0);
    // The earlier priority is lost; from now on the voice competes with this value when
    // Audio_AllocateVoice looks for one to displace.
    voice->priority = AUDIO_STOPPING_PRIORITY;
    // GetGain reads the gain set just above, so this has to follow it.
    alSourcef(voice->Source(), AL_GAIN, voice->GetGain());
}

void Audio_StopSound(int32_t id)
{
    if (!Audio_Running())
        return;
    if (IsVoiceId(id)) {
        Audio_StopVoice(Audio_FindVoice(id), false);
        return;
    }
    // For a sound id, voices already marked stopped are left out: an Ogg voice keeps that mark
    // until the player's update resets it.
    ForEachVoice([id](CNoise& voice) {
        if (voice.soundId == id && !voice.stopped)
            Audio_StopVoice(&voice, false);
    });
}

void Audio_StopAll(bool immediate)
{
    if (!Audio_Running())
        return;
    ForEachVoice([immediate](CNoise& voice) { Audio_StopVoice(&voice, immediate); });
}

// The group is found through each voice's sound, so voices whose sound no longer exists are left
// alone.
void Audio_StopGroup(int32_t group)
{
    ForEachVoice([group](CNoise& voice) {
        const cAudio_Sound* sound = Audio_GetSound(voice.soundId);
        if (voice.active && sound != nullptr && sound->audioGroup == group)
            Audio_StopVoice(&voice, false);
    });
}

// ---- Pause and resume ----

void Audio_PauseVoice(CNoise* voice)
{
    // Does nothing for null, idle voices, or voices whose sound is gone.
    if (voice == nullptr || !voice->active || Audio_GetSound(voice->soundId) == nullptr)
        return;
    if (voice->oggPlayed) {
        Ogg_Player().Pause(voice->sourceSlot);
        return;
    }
    // Only a playing source is paused, so one that has ended is not touched.
    if (SourceState(*voice) != AL_PLAYING)
        return;
    alSourcePause(voice->Source());
    const uint32_t error = alGetError();
    if (error != AL_NO_ERROR)
        DebugConsole->Output("Error pausing sound %d error code %d\n", voice->soundId, static_cast<int>(error));
}

void Audio_ResumeVoice(CNoise* voice)
{
    if (voice == nullptr || !voice->active || Audio_GetSound(voice->soundId) == nullptr)
        return;
    if (voice->oggPlayed) {
        Ogg_Player().Resume(voice->sourceSlot, voice->listenerMask);
        return;
    }
    // alSourcePlay goes on from the pause point only for a paused source; on a playing or stopped
    // one it would start again from the beginning, hence this test.
    if (SourceState(*voice) != AL_PAUSED)
        return;
    // The mask belongs to the next play call, so it is given again for the resume.
    alSetNextPlayMask(voice->listenerMask);
    alSourcePlay(voice->Source());
    const uint32_t error = alGetError();
    if (error != AL_NO_ERROR)
        DebugConsole->Output("Error resuming sound %d error code %d\n", voice->soundId, static_cast<int>(error));
}

void Audio_PauseSound(int32_t id)
{
    if (Audio_Running())
        ForIdVoices(id, [](CNoise& voice) { Audio_PauseVoice(&voice); });
}

void Audio_ResumeSound(int32_t id)
{
    if (Audio_Running())
        ForIdVoices(id, [](CNoise& voice) { Audio_ResumeVoice(&voice); });
}

void Audio_PauseAll()
{
    if (Audio_Running())
        ForEachVoice([](CNoise& voice) { Audio_PauseVoice(&voice); });
}

void Audio_ResumeAll()
{
    if (Audio_Running())
        ForEachVoice([](CNoise& voice) { Audio_ResumeVoice(&voice); });
}

// ---- Tests ----

bool Audio_VoiceIsPlaying(const CNoise* voice)
{
    if (!Audio_Running() || voice == nullptr || !voice->active)
        return false;
    const cAudio_Sound* sound = Audio_GetSound(voice->soundId);
    // An active Ogg voice counts as playing whatever its source state is. Any other voice counts
    // while its source plays or is paused, so a paused sound is still reported as playing.
    return sound != nullptr && (sound->UsesOgg() || SourceIsPlayingOrPaused(*voice));
}

bool Audio_IsPlaying(int32_t id)
{
    // With a sound id, one playing voice is enough for true.
    bool playing = false;
    if (Audio_Running())
        ForIdVoices(id, [&](const CNoise& voice) {
            playing = playing || (voice.active && !voice.Stopping() && Audio_VoiceIsPlaying(&voice));
        });
    return playing;
}

bool Audio_IsPaused(int32_t id)
{
    // Judged by the source state alone; for a sound id one paused voice is enough.
    bool paused = false;
    if (Audio_Running())
        ForIdVoices(id, [&](const CNoise& voice) { paused = paused || (voice.active && SourceState(voice) == AL_PAUSED); });
    return paused;
}

// ---- Gain ----

void Audio_SetVoiceGainNow(CNoise* voice, float gain)
{
    // The record takes the gain even when the source cannot be reached. The voice must not be null
    // here; Audio_SetVoiceGain tests that before calling.
    voice->gain.Set(gain, 0);
    if (Reachable(*voice))
        alSourcef(voice->Source(), AL_GAIN, voice->GetGain());
}

void Audio_SetVoiceGain(CNoise* voice, float gain, int32_t milliseconds)
{
    if (voice == nullptr)
        return;
    gain = ClampGain(gain);
    // A change over time only sets the target here; Audio_Tick moves the gain and passes it to AL
    // tick by tick.
    if (milliseconds != 0)
        voice->gain.Set(gain, milliseconds);
    else
        Audio_SetVoiceGainNow(voice, gain);
}

void Audio_SetAssetGainNow(int32_t soundId, float gain)
{
    cAudio_Sound* sound = Audio_GetSound(soundId);
    if (sound == nullptr)
        return;
    // Changes the sound's factor and leaves each voice's own gain as it was. A voice at 0.4 on a
    // sound set to 0.5 is sent 0.2, before emitter and group gains.
    sound->gain.Set(gain, 0);
    ForEachVoice([soundId](CNoise& voice) {
        if (voice.soundId == soundId && Reachable(voice))
            alSourcef(voice.Source(), AL_GAIN, voice.GetGain());
    });
}

void Audio_SetSoundGain(int32_t id, float gain, int32_t milliseconds)
{
    if (!Audio_Running())
        return;
    gain = ClampGain(gain);
    if (IsVoiceId(id)) {
        Audio_SetVoiceGain(Audio_FindVoice(id), gain, milliseconds);
        return;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr)
        return;
    // A timed change needs no voice loop here, because Audio_Tick updates the sound's gain and
    // then sends each active voice its new product.
    if (milliseconds != 0)
        sound->gain.Set(gain, milliseconds);
    else
        Audio_SetAssetGainNow(id, gain);
}

// Returns only the factor held by the voice or the sound, not the combined gain that AL receives.
// Unknown ids give 0.
float Audio_GetSoundGain(int32_t id)
{
    if (!Audio_Running())
        return 0.0f;
    if (IsVoiceId(id)) {
        const CNoise* voice = Audio_FindVoice(id);
        return voice != nullptr ? voice->gain.Get() : 0.0f;
    }
    const cAudio_Sound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->gain.Get() : 0.0f;
}

// ---- Pitch, mask and group ----

void Audio_SetSoundPitch(int32_t id, float pitch)
{
    if (!Audio_Running())
        return;
    // Zero and negative pitches become 0.0039, which keeps the value positive for AL. The limits
    // apply to this factor alone, not to the product GetPitch builds.
    pitch = std::clamp(pitch, 0.0039f, 256.0f);
    if (IsVoiceId(id)) {
        CNoise* voice = Audio_FindVoice(id);
        if (voice == nullptr)
            return;
        voice->pitch = pitch;
        if (voice->Source() != 0)
            alSourcef(voice->Source(), AL_PITCH, voice->GetPitch());
        return;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr)
        return;
    sound->pitch = pitch;
    // Voices already playing follow the sound's new pitch at once, each combined with its own
    // pitch and its emitter's.
    ForEachVoice([id](CNoise& voice) {
        if (voice.soundId == id && Reachable(voice))
            alSourcef(voice.Source(), AL_PITCH, voice.GetPitch());
    });
}

// Gives 1, the neutral factor, when audio is not running or the id is unknown.
float Audio_GetSoundPitch(int32_t id)
{
    if (!Audio_Running())
        return 1.0f;
    if (IsVoiceId(id)) {
        const CNoise* voice = Audio_FindVoice(id);
        return voice != nullptr ? voice->pitch : 1.0f;
    }
    const cAudio_Sound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->pitch : 1.0f;
}

void Audio_SetSoundListenerMask(int32_t voiceId, uint32_t mask)
{
    // Only single voices take a mask; a sound id is ignored.
    if (!Audio_Running() || !IsVoiceId(voiceId))
        return;
    if (CNoise* voice = Audio_FindVoice(voiceId)) {
        voice->listenerMask = mask;
        alSourceSetListenerMask(voice->Source(), mask);
    }
}

uint32_t Audio_GetSoundListenerMask(int32_t voiceId)
{
    const CNoise* voice = Audio_Running() && IsVoiceId(voiceId) ? Audio_FindVoice(voiceId) : nullptr;
    // The fallback of 1 matches the mask that Init gives a request without an emitter.
    return voice != nullptr ? voice->listenerMask : 1;
}

int32_t Audio_GetSoundGroup(int32_t id)
{
    // A voice id is first exchanged for the id of the sound it plays, since the group is kept on
    // the sound.
    if (IsVoiceId(id)) {
        const CNoise* voice = Audio_FindVoice(id);
        id = voice != nullptr ? voice->soundId : -1;
    }
    const cAudio_Sound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->audioGroup : -1;
}

// ---- Track position ----

void Audio_SetTrackPosition(int32_t id, float seconds)
{
    // Negative values and NaN become 0, as both fail the comparison.
    seconds = seconds > 0.0f ? seconds : 0.0f;
    if (Audio_IsQueueId(id)) {
        DebugConsole->Output("Error: audio_sound_set_track_position not supported on sound queues.\n");
        return;
    }
    if (id < 0)
        return;
    if (!IsVoiceId(id)) {
        cAudio_Sound* sound = Audio_GetSound(id);
        // On a sound this sets where later plays begin when they name no offset; voices already
        // playing do not move. A position at or past the end is dropped: 12 seconds on a 10 second
        // sound leaves the old value.
        if (sound != nullptr && seconds < Audio_GetSoundLength(id))
            sound->trackPosition = seconds;
        return;
    }
    CNoise* voice = Audio_FindVoice(id);
    if (voice != nullptr && voice->oggPlayed) {
        Ogg_Player().SetPosition(voice->sourceSlot, seconds);
        return;
    }
    // The seek is skipped unless the source is playing or paused.
    if (voice == nullptr || !Audio_VoiceIsPlaying(voice))
        return;
    alSourcef(voice->Source(), AL_SEC_OFFSET, seconds);
    Audio_CheckALError("Set track position failed");
}

float Audio_GetTrackPosition(int32_t id)
{
    // A plain sound id gives the stored start position, not the progress of a voice playing it.
    if (!IsVoiceId(id) && !Audio_IsQueueId(id)) {
        const cAudio_Sound* sound = Audio_GetSound(id);
        return sound != nullptr ? sound->trackPosition : 0.0f;
    }
    // A queue id is answered by the first voice found for that queue.
    const CNoise* voice = IsVoiceId(id) ? Audio_FindVoice(id) : Audio_FindVoiceOfSound(id);
    cAudio_Sound* sound = voice != nullptr ? Audio_GetSound(voice->soundId) : nullptr;
    if (sound == nullptr)
        return 0.0f;
    if (sound->UsesOgg()) {
        if (voice->stopped)
            return 0.0f;
        // The stream details are read only while the sample rate is unknown, and before the player
        // is asked for the position.
        if (sound->sampleRate <= 0)
            Ogg_StreamInfo(*sound);
        return static_cast<float>(Ogg_Player().TrackPosition(voice->sourceSlot));
    }
    // Starts at 0 so that a failed query returns the beginning and not a random value.
    float seconds = 0.0f;
    alGetSourcef(voice->Source(), AL_SEC_OFFSET, &seconds);
    return seconds;
}

// ---- Loops ----

void Audio_SetLoop(int32_t voiceId, bool loop)
{
    CNoise* voice = Audio_FindVoice(voiceId);
    const cAudio_Sound* sound = voice != nullptr ? Audio_GetSound(voice->soundId) : nullptr;
    // The sound is tested first: it is null whenever the voice is, so the voice can be used in the
    // last test.
    if (sound == nullptr || sound->isQueue != 0 || !Reachable(*voice))
        return;
    // The record is kept in step with the player or source, because Audio_GetLoop answers from the
    // record.
    voice->loop = loop;
    if (voice->oggPlayed)
        Ogg_Player().SetLooping(voice->sourceSlot, loop);
    else
        alSourcei(voice->Source(), AL_LOOPING, loop ? 1 : 0);
}

// False also when the id is unknown or the voice is stopping or has no source.
bool Audio_GetLoop(int32_t voiceId)
{
    const CNoise* voice = Audio_FindVoice(voiceId);
    return voice != nullptr && Reachable(*voice) && voice->loop;
}

namespace {

// Voices of play queues keep no loop points.
bool TakesLoopPoints(const CNoise& voice)
{
    const cAudio_Sound* sound = Audio_GetSound(voice.soundId);
    return Reachable(voice) && sound != nullptr && sound->isQueue == 0;
}

void SetVoiceLoopStart(CNoise& voice, double seconds)
{
    if (!TakesLoopPoints(voice))
        return;
    // A loop end of 0 means none is set, and the sound's length is the limit. With an end of 8, a
    // start of 10 becomes 8; with no end and a length of 12 it stays 10. Negative starts become 0.
    const double limit = voice.loopEnd > 0.0 ? voice.loopEnd : SoundLengthOf(voice.soundId);
    voice.loopStart = std::min(std::max(seconds, 0.0), limit);
    if (voice.oggPlayed)
        Ogg_Player().SetLoopStart(voice.sourceSlot, voice.loopStart);
    else
        alSourced(voice.Source(), AL_LOOP_START_OFFSET, voice.loopStart);
}

void SetVoiceLoopEnd(CNoise& voice, double seconds)
{
    if (!TakesLoopPoints(voice))
        return;
    // A positive end is kept from falling before the loop start, while 0 or less clears it to 0.
    // With a start of 3 and a length of 10, an end of 2 becomes 3, 12 becomes 10, and 0 stays 0.
    const double lower = seconds > 0.0 ? voice.loopStart : 0.0;
    voice.loopEnd = std::min(static_cast<double>(SoundLengthOf(voice.soundId)), std::max(seconds, lower));
    if (voice.oggPlayed)
        Ogg_Player().SetLoopEnd(voice.sourceSlot, voice.loopEnd);
    else
        alSourced(voice.Source(), AL_LOOP_END_OFFSET, voice.loopEnd);
}

}  // namespace

namespace {

// A loop point of one voice, or of a sound and then of every voice playing it (each voice takes the
// point as the sound kept it).
void SetLoopPoint(int32_t id, double seconds, void (cAudio_Sound::*setSound)(double), double cAudio_Sound::*kept,
    void (*setVoice)(CNoise&, double))
{
    // For a voice id only that voice changes; the sound and its other voices keep their points.
    if (IsVoiceId(id)) {
        if (CNoise* voice = Audio_FindVoice(id))
            setVoice(*voice, seconds);
        return;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr || sound->isQueue != 0)
        return;
    // The returned length is not used. The call is made only while the stored length is not
    // positive, and before the setter runs.
    if (sound->length <= 0.0f)
        Audio_GetSoundLength(id);
    (sound->*setSound)(seconds);
    ForEachVoice([&](CNoise& voice) {
        // The setter for voices limits the value again by the voice's own points. If the sound
        // keeps a start of 6 and a voice has its own end at 4, that voice gets 4.
        if (voice.soundId == id)
            setVoice(voice, sound->*kept);
    });
}

}  // namespace

// The kept field is passed along with the setter, so voices receive the value after the sound has
// adjusted it, not the raw argument.
void Audio_SetLoopStart(int32_t id, double seconds)
{
    SetLoopPoint(id, seconds, &cAudio_Sound::SetLoopStart, &cAudio_Sound::loopStart, SetVoiceLoopStart);
}

// Runs the same path as the loop start, with the setter and field for the end; the two pairs must
// match, or voices would receive the wrong point.
void Audio_SetLoopEnd(int32_t id, double seconds)
{
    SetLoopPoint(id, seconds, &cAudio_Sound::SetLoopEnd, &cAudio_Sound::loopEnd, SetVoiceLoopEnd);
}

// A sound id gives the point kept for later plays, a voice id the point of that voice, which may
// differ. A voice that is stopping or has no source gives 0.
double Audio_GetLoopStart(int32_t id)
{
    if (!IsVoiceId(id)) {
        const cAudio_Sound* sound = Audio_GetSound(id);
        return sound != nullptr ? sound->loopStart : 0.0;
    }
    const CNoise* voice = Audio_FindVoice(id);
    return voice != nullptr && Reachable(*voice) ? voice->loopStart : 0.0;
}

// A result of 0 can mean that no end is set as well as that the id was not found.
double Audio_GetLoopEnd(int32_t id)
{
    if (!IsVoiceId(id)) {
        const cAudio_Sound* sound = Audio_GetSound(id);
        return sound != nullptr ? sound->loopEnd : 0.0;
    }
    const CNoise* voice = Audio_FindVoice(id);
    return voice != nullptr && Reachable(*voice) ? voice->loopEnd : 0.0;
}
