/*
 * Brings the audio system up, runs it frame by frame and takes it down, working on the one record
 * from Audio_State() that the voice code shares. Audio_Init must run first: it settles the
 * switches, then makes whatever context, bus registry and listener are still absent, and then the
 * sources. Audio_Tick then moves gains on, finishes delayed stops and drives emitters, recordings,
 * queues and the Ogg player. A new channel count or a shutdown first stops all voices and the Ogg
 * player, and only then deletes the sources they use.
 */
#include "Files/Sound/Audio_System.h"

#include "Files/Debug/Console.h"
#include "Files/Sound/AudioBus.h"
#include "Files/Sound/AudioGroup.h"
#include "Files/Sound/Audio_BufferSound.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_OggPlayer.h"
#include "Files/Sound/Audio_Recording.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/Audio_WAV.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

// What Audio_Init made and the shutdown therefore undoes.
struct Owned {
    // True only if ALC_Init succeeded here; a context that was already current leaves it false,
    // and the shutdown then keeps away from it.
    bool context = false;
    AudioBusRegistry* registry = nullptr;
};
Owned s_owned;

// Buffers are detached before the names are deleted. Setting the array to null makes a second call
// harmless and makes CNoise::Source() answer 0 from then on.
void DeleteSources()
{
    AudioState& state = Audio_State();
    if (state.sourceNames == nullptr)
        return;
    for (int32_t slot = 0; slot < state.sourceCount; ++slot)
        alSourcei(state.sourceNames[slot], AL_BUFFER, 0);
    alDeleteSources(state.sourceCount, state.sourceNames);
    Audio_CheckALError("Deleting AL sources");
    delete[] state.sourceNames;
    state.sourceNames = nullptr;
}

}  // namespace

void Audio_SetSwitches(bool enabled, bool noAudio)
{
    Audio_State().enabled = enabled;
    Audio_State().noAudio = noAudio;
}

void Audio_Init()
{
    AudioState& state = Audio_State();
    // "-noaudio" overrides the game data's option: with both set, enabled ends up false and
    // nothing is created.
    if (state.noAudio)
        state.enabled = false;
    if (!state.enabled)
        return;
    if (alcGetCurrentContext() == nullptr) {
        s_owned.context = ALC_Init(nullptr, nullptr);
        Audio_CheckALError("Initialising AL");
    }
    if (g_AudioBusRegistry == nullptr) {
        s_owned.registry = new AudioBusRegistry();
        g_AudioBusRegistry = s_owned.registry;
    }
    if (state.listener == nullptr)
        state.listener = new AudioListener();
    // From the limit of 127 that Audio_Shutdown restores, this makes 128 sources.
    Audio_CreateSources(state.voiceLimit + 1);
    alDistanceModel(AL_INVERSE_DISTANCE);
    Audio_SetListenerPosition(0, 0.0, 0.0, 0.0);
    Audio_SetListenerOrientation(0, 0.0, 0.0, 1.0, 0.0, 1.0, 0.0);
    Audio_CheckALError("Audio_Init");
}

// Overwrites the name array without freeing it, so an earlier one must have gone through
// DeleteSources first, as in Audio_SetChannelCount.
void Audio_CreateSources(int32_t count)
{
    AudioState& state = Audio_State();
    state.sourceCount = count;
    // The trailing () zeroes the names, so a slot that alGenSources did not fill reads as 0, which
    // callers of CNoise::Source() take as no source.
    state.sourceNames = new uint32_t[static_cast<size_t>(count)]();
    alGenSources(count, state.sourceNames);
    Audio_CheckALError("Generating AL sources");
    Ogg_Player().Init(4, count);
    // One voice for each source: Audio_AllocateVoice uses a voice's index as its slot, so a higher
    // limit would run past the name array.
    state.voiceLimit = count;
}

void Audio_PrepareSounds()
{
    if (!Audio_Running())
        return;
    AudioGroup_AssignSounds();
    for (cAudio_Sound* sound : Audio_State().sounds) {
        if (sound != nullptr)
            Audio_PrepareSound(sound, 0);
    }
}

void Audio_PrepareSound(cAudio_Sound* sound, int32_t group)
{
    if (Audio_State().noAudio || sound->data == nullptr)
        return;
    // Without audio groups every sound is put in group 0 and prepared. Otherwise only the sounds
    // of the requested group go on.
    if (AudioGroup_Count() == 0)
        sound->audioGroup = 0;
    else if (sound->audioGroup != group)
        return;
    if (sound->streamed != 0)
        return;
    // The data starts with its length in four bytes, lowest first: 10 01 00 00 (hex) gives 0x110,
    // or 272 bytes. The cast keeps a high top byte from being shifted into the sign bit of an int.
    const uint32_t length = sound->data[0] | sound->data[1] << 8 | sound->data[2] << 16 | uint32_t(sound->data[3]) << 24;
    const uint8_t* bytes = sound->data + 4;
    if (sound->decodeAtLoad != 0) {
        // Points into sound->data without copying, so that memory must stay alive as long as the
        // pointer is used.
        sound->compressedData = bytes;
        sound->compressedLength = length;
        const uint32_t buffer = DecompressOgg(*sound);
        if (buffer != 0) {
            alBufferSetOwnsData(buffer);
            sound->alBuffer = static_cast<int32_t>(buffer);
        }
    } else if (sound->compressed != 0) {
        sound->compressedData = bytes;
        sound->compressedLength = length;
    } else {
        const uint32_t buffer = WAV_CreateBuffer(bytes, length);
        if (alGetError() == AL_NO_ERROR && buffer != 0)
            sound->alBuffer = static_cast<int32_t>(buffer);
    }
}

void Audio_Tick()
{
    AudioState& state = Audio_State();
    if (!Audio_Running())
        return;
    state.lastTickTime = Timing_Time();
    if (!state.ticked) {
        state.firstTickTime = state.lastTickTime;
        state.ticked = true;
    }
    g_AudioLastTickTime = state.lastTickTime;
    AudioGroup_Tick();
    if (state.listener != nullptr)
        state.listener->Update();
    Audio_CheckALError("Audio_Tick Start");
    // Sound gains move before the voice loop, because CNoise::GetGain multiplies them in; the
    // other order would send last tick's value to AL.
    for (cOwningArrayDelete<cAudio_Sound*>* table : {&state.sounds, &state.bufferSounds, &state.playQueues}) {
        for (cAudio_Sound* sound : *table) {
            if (sound != nullptr)
                sound->gain.Update();
        }
    }
    for (CNoise* voice : state.voices) {
        if (!voice->active)
            continue;
        // Audio_StopVoice starts this count at 1. The next tick makes it 2 and the one after makes
        // it 3, which ends the voice. Skipping the gain update meanwhile keeps it silent.
        if (voice->stopCounter != 0) {
            ++voice->stopCounter;
            if (voice->stopCounter == 3)
                Audio_StopVoice(voice, true);
            else if (voice->stopCounter > 3)
                voice->stopCounter = 0;
            continue;
        }
        voice->gain.Update();
        if (voice->active && voice->Source() != 0)
            alSourcef(voice->Source(), AL_GAIN, voice->GetGain());
    }
    Audio_UpdateEmitters();
    Audio_DeliverRecordings();
    Audio_ProcessQueues();
    Ogg_Player().Update(state.voices);
    Audio_CheckALError("Audio_Tick End");
}

void Audio_SetChannelCount(int32_t count)
{
    AudioState& state = Audio_State();
    if (!Audio_Running())
        return;
    int32_t sources = count > 2 ? count : 2;
    sources += sources % 4;
    if (sources == state.sourceCount)
        return;
    DebugConsole->Output("Audio setting channel count to %d\n", sources);
    Audio_StopAll(true);
    Ogg_Player().Shutdown();
    DeleteSources();
    // An Ogg-played voice is still attached to its emitter after Audio_StopAll, since its reset
    // waits for a player update. It must be taken off before the records are cleared, or the
    // emitter would keep a dead pointer.
    for (CNoise* voice : state.voices) {
        if (voice->emitter != nullptr)
            voice->emitter->RemoveVoice(voice);
    }
    state.voices.Clear();
    Audio_CreateSources(sources);
}

void Audio_Shutdown()
{
    AudioState& state = Audio_State();
    if (!Audio_Running())
        return;
    Audio_StopAll(true);
    Ogg_Player().Shutdown();
    Audio_ShutdownRecordings();
    DeleteSources();
    delete state.listener;
    state.listener = nullptr;
    AudioGroup_DestroyAll();
    state.emitters.Clear();
    state.playQueues.Clear();
    state.streams.Clear();
    state.bufferSounds.Clear();
    state.sounds.Clear();
    state.soundNames.Clear();
    state.voices.Clear();
    // Puts back the starting values, so that a later Audio_Init does not build on the limit
    // Audio_CreateSources left.
    state.sourceCount = 128;
    state.voiceLimit = 127;
    state.ticked = false;
    // The context goes after the sources and the sound tables, whose clean-up may still need AL.
    if (s_owned.context)
        ALC_Shutdown();
    if (s_owned.registry != nullptr) {
        g_AudioBusRegistry = nullptr;
        delete s_owned.registry;
    }
    s_owned = {};
}
