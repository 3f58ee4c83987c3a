#pragma once
// The manifest's "sounds": sounds by index, each a name, a "file" (a RIFF WAVE ".wav" file, played
// from its samples, or an Ogg Vorbis ".ogg" file, decoded when the game starts) and a volume (1 when
// left out). LoadManifestFiles reads the files into the "AUDO" entries, one per sound. See README.md.

#include "ManifestFields.h"
#include "SoundChunk.h"

namespace gamedata {

struct ManifestSounds {
    std::vector<std::optional<SoundDefinition>> sounds;
    std::vector<std::string> files;           // by sound
    std::vector<std::vector<uint8_t>> audio;  // by sound: the file's bytes, read by LoadManifestFiles
};

ManifestSounds ReadManifestSounds(JsonFields& top);

}  // namespace gamedata
