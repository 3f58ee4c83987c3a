#pragma once
// The manifest's "sounds": sounds by index, each a name, a "file" (a RIFF WAVE ".wav" file, played
// from its samples, or an Ogg Vorbis ".ogg" file, decoded when its group is prepared), a volume (1
// when left out) and an audio "group" (0 when left out), an index into "audio_groups", the groups'
// names. LoadManifestFiles reads the files: group 0's become the "AUDO" entries of the game data,
// every other group's the entries of its own "audiogroup<index>.dat". See README.md.

#include "ManifestFields.h"
#include "SoundChunk.h"

namespace gamedata {

struct ManifestSounds {
    std::vector<std::string> groups;  // names, by group index; empty: every sound is group 0's
    std::vector<std::optional<SoundDefinition>> sounds;
    std::vector<std::string> files;           // by sound
    std::vector<std::vector<uint8_t>> audio;  // by sound: the file's bytes, read by LoadManifestFiles
};

ManifestSounds ReadManifestSounds(JsonFields& top);

}  // namespace gamedata
