#pragma once
// The packer's manifest: a JSON description of a game, read into the writer's chunk inputs with
// every name (code, object, room) resolved to its index. The format is described in README.md.

#include "CodeList.h"
#include "ExtensionChunk.h"
#include "HeaderChunk.h"
#include "ListChunks.h"
#include "ObjectChunk.h"
#include "OptionsChunk.h"
#include "RoomChunk.h"
#include "SpritePack.h"

#include <string_view>

namespace gamedata {

struct Manifest {
    GeneralHeader header;
    GameOptions options;
    std::vector<std::string> code;  // the code table: a name's position is its code index
    std::vector<std::optional<ScriptEntry>> scripts;
    std::vector<int32_t> globalCode;
    std::vector<int32_t> gameEndCode;
    std::vector<std::optional<ObjectDefinition>> objects;
    std::vector<std::optional<RoomDefinition>> rooms;
    std::vector<std::optional<ExtensionPackage>> extensions;
    std::vector<SpriteSource> sprites;  // frames read by LoadSpriteFrames (ManifestSprites.h)
};

// Either a manifest or a message that names the offending field.
struct ManifestResult {
    std::optional<Manifest> manifest;
    std::string error;
};

// With a code list, the manifest's code table and scripts come from it (see CodeList.h).
ManifestResult ParseManifest(std::string_view jsonText, const CodeList* codeList = nullptr);

}  // namespace gamedata
