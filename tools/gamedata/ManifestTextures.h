#pragma once
// The manifest's "textures" section: how pages are written, the texture groups and the embedded images.
//
//   "textures": {
//     "format": "fioq", "scaled": false, "mip_limit": 0,
//     "groups": [{"name": "level1", "external": true, "folder": "pages", "suffix": ".wztex",
//                 "sprites": ["spr_boss"], "tilesets": ["ts_cave"]}],
//     "embedded": [{"name": "fallbacktexture", "image": "images/fallback.png"}]
//   }
//
// Everything is optional. "format" is "raw" (the default), "png", "fioq" or "2zoq"; "scaled" lets the
// runtime decode PNG pages at the global texture scale; "mip_limit" (0-16) marks pages for mip levels.
// A group has a name (letters, digits and '_'), and lists sprites and tilesets by name, each in at
// most one group; "external" groups keep their pages in files beside the game data, named
// "folder/name_N suffix" ("folder" of letters, digits, '_' and '-' parts joined by '/'; "suffix"
// defaults to ".wztex"). An embedded image is a PNG file named relative to the manifest's folder;
// the runtime lends the one whose name contains "fallbacktexture" to pages that are not loaded yet.

#include "ManifestFields.h"
#include "TexturePack.h"

namespace gamedata {

// A name's index; fails the value when there is no such name.
using NameResolver = std::function<int32_t(const JsonValue& name)>;

TextureSettings ReadManifestTextures(JsonFields& top, const NameResolver& sprite, const NameResolver& tileset);

// Reads every embedded image below the folder; false with a message naming the file when one cannot be
// read or decoded, or does not fit on a page.
bool LoadEmbeddedImages(TextureSettings& textures, const std::string& folder, std::string& error);

}  // namespace gamedata
