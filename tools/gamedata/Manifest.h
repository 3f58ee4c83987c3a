#pragma once
// The packer's manifest: a JSON description of a game, read into the writer's chunk inputs with
// every name (code, object, room) resolved to its index. The format is described in README.md.

#include "CodeList.h"
#include "EffectChunk.h"
#include "ExtensionChunk.h"
#include "HeaderChunk.h"
#include "ListChunks.h"
#include "ManifestBytecode.h"
#include "ManifestFonts.h"
#include "ManifestParticles.h"
#include "ManifestPaths.h"
#include "ManifestSounds.h"
#include "ManifestSequences.h"
#include "ObjectChunk.h"
#include "OptionsChunk.h"
#include "RoomChunk.h"
#include "ShaderChunk.h"
#include "SpritePack.h"
#include "TexturePack.h"

#include <functional>
#include <string_view>

namespace gamedata {

struct Manifest {
    GeneralHeader header;
    GameOptions options;
    std::vector<std::string> code;  // the code table: a name's position is its code index
    std::vector<std::optional<ScriptEntry>> scripts;
    std::vector<int32_t> globalCode;
    std::vector<int32_t> gameEndCode;
    std::vector<CodeEntry> bytecode;  // by code index; empty when the manifest gives no bytecode
    std::vector<std::optional<ObjectDefinition>> objects;
    std::vector<std::optional<RoomDefinition>> rooms;
    std::vector<std::optional<ExtensionPackage>> extensions;
    std::vector<SpriteSource> sprites;    // frames read by LoadManifestFiles
    std::vector<TilesetSource> tilesets;  // images read by LoadManifestFiles
    TextureSettings textures;             // embedded images read by LoadManifestFiles
    // Shaders and effects name files; LoadManifestFiles reads them into the definitions.
    std::vector<std::optional<ShaderDefinition>> shaders;
    std::vector<std::string> vertexFiles, pixelFiles;  // by shader
    std::vector<EffectEntry> effects;
    std::vector<std::string> effectFiles;  // by effect
    std::vector<FontSource> fonts;         // rendered by LoadManifestFiles
    ManifestLanguages languages;
    std::vector<AssetTagsDefinition> tags;
    std::vector<std::optional<SequenceDefinition>> sequences;
    std::vector<std::optional<PathDefinition>> paths;
    ManifestParticles particles;
    ManifestSounds sounds;  // the files read by LoadManifestFiles
    std::vector<CurveDefinition> curves;
};

// Either a manifest or a message that names the offending field.
struct ManifestResult {
    std::optional<Manifest> manifest;
    std::string error;
};

// With a code list, the manifest's code table and scripts come from it (see CodeList.h).
ManifestResult ParseManifest(std::string_view jsonText, const CodeList* codeList = nullptr);

// Reads the shader sources and effect descriptions the manifest names through readFile (false: the
// file cannot be read), renders the fonts from their TrueType files, and the sprites' PNG frames, each a path relative to the manifest's folder
// that stays inside it, and the tilesets' PNG images the same way; checks the shaders as packing them
// would and lays the sprites on pages.
// Empty, or a message that names the file, the shader or the sprite.
std::string LoadManifestFiles(Manifest& manifest, const std::string& folder,
    const std::function<bool(const std::string& path, std::string& text)>& readFile);

}  // namespace gamedata
