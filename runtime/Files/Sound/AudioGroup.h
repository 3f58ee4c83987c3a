#pragma once
// Audio groups: group 0 is the game data's own and always loaded; the data of every other group is
// the file "audiogroup<index>.dat" of the program's folder, mapped on request and prepared by a loader
// thread of its own, then released on request once none of its sounds plays. Each group has a gain
// that scales its voices. The loader thread touches only its group's sounds, the source layer (which
// locks itself) and its progress (under its thread record's lock); everything else is the main
// thread's.

#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Sound/GainRamp.h"
#include "Host/Thread.h"

class MappedFile;
class cAudio_Sound;

enum AudioGroupState : int32_t {
    AUDIO_GROUP_UNLOADED = 0,
    AUDIO_GROUP_LOADING = 1,
    AUDIO_GROUP_LOADED = 2,
    AUDIO_GROUP_UNLOADING = 3,
};

struct AudioGroupRecord {
    AudioGroupRecord();
    ~AudioGroupRecord();
    AudioGroupRecord(const AudioGroupRecord&) = delete;
    AudioGroupRecord& operator=(const AudioGroupRecord&) = delete;

    int32_t state = AUDIO_GROUP_UNLOADED;
    int32_t index = 0;
    int32_t soundCount = 0;
    int32_t soundsPrepared = 0;  // under the thread record's lock
    int32_t progress = 0;        // percent, under the thread record's lock
    std::shared_ptr<MappedFile> file;  // while loading and loaded: the sounds' data lie in it
    char* name = nullptr;
    Thread* thread = nullptr;
    std::vector<cAudio_Sound*> sounds;
    GainRamp gain;
};

// The table from the AGRP chunk: count records with their indices.
void AudioGroup_Create(int32_t count);
void AudioGroup_SetName(AudioGroupRecord* group, const char* name);
AudioGroupRecord* AudioGroup_Get(int32_t index);
int32_t AudioGroup_Count();
void AudioGroup_DestroyAll();
// Builds each group's sound list from the asset table.
void AudioGroup_AssignSounds();
bool AudioGroup_StartLoad(int32_t index);
bool AudioGroup_Unload(int32_t index);
bool AudioGroup_IsLoaded(int32_t index);
double AudioGroup_LoadProgress(int32_t index);
const char* AudioGroup_GetName(int32_t index);
void Audio_SetGroupGain(int32_t index, float gain, int32_t milliseconds);
float Audio_GetGroupGain(int32_t index);
std::vector<int32_t> Audio_GetGroupAssets(int32_t index);
// The loader thread's body: prepares the group's sounds, counting its progress.
void AudioGroup_PrepareSounds(int32_t index);
// No active voice plays a sound of the group.
bool AudioGroup_IsIdle(int32_t index);
// Once a frame: finishes loads and unloads, and moves every group's gain ramp on.
void AudioGroup_Tick();
