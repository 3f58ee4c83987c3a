#pragma once
// The audio system's life: start-up of the device, context, buses, listener and sources; the
// preparation of sound data; the per-frame tick; the change of the source count; the shutdown.
// A test may make the current context and bus registry itself before Audio_Init: they are then used
// as they are and left to it at the shutdown.

#include <cstdint>

class cAudio_Sound;

// The two switches: the game data's audio option and the "-noaudio" command-line option.
void Audio_SetSwitches(bool enabled, bool noAudio);
void Audio_Init();
void Audio_CreateSources(int32_t count);
void Audio_PrepareSounds();
// Makes one sound of the group playable: a WAVE buffer over its bytes, or its Ogg data decoded (also
// on an audio group's loader thread).
void Audio_PrepareSound(cAudio_Sound* sound, int32_t group);
void Audio_Tick();
void Audio_SetChannelCount(int32_t count);
void Audio_Shutdown();
