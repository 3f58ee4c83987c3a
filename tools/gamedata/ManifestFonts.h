#pragma once
// The manifest's "fonts", "languages" and "tags" sections.
//
//   "fonts": [
//     {"name": "fnt_label", "file": "fonts/DejaVuSans.ttf", "font_name": "DejaVu Sans", "size": 12,
//      "bold": false, "italic": false, "range": [32, 127], "charset": 0, "antialias": 1, "scale": [1, 1]}
//   ],
//   "languages": [
//     {"name": "English", "region": "GB", "texts": {"greeting": "Hello", "farewell": "Goodbye"}},
//     {"name": "Deutsch", "region": "DE", "texts": {"greeting": "Hallo", "farewell": "Auf Wiedersehen"}}
//   ],
//   "tags": [{"kind": "sprite", "name": "spr_button", "tags": ["ui", "button"]}]
//
// A font needs its name and its TrueType file (named relative to the manifest's folder); the rest is
// optional, with the defaults shown ("font_name" defaults to the name). "range" is the first and last
// character (0-65535); "antialias" 0 renders hard edges. The font is rendered when the manifest's
// files are read (FontChunkRender.h).
// Every language gives a text for the same entry ids; the first language's order is the ids' order.
// A tag entry names an asset by its kind ("object", "sprite", "room", "script", "font", "tileset",
// "shader") and name; empty texts are refused and repeated ones kept once, as the runtime keeps tags.

#include "FontChunkRender.h"
#include "LanguageChunk.h"
#include "ManifestFields.h"
#include "TagChunk.h"

namespace gamedata {

struct Manifest;

std::vector<FontSource> ReadManifestFonts(JsonFields& top);

struct ManifestLanguages {
    std::vector<std::string> entryIds;
    std::vector<LanguageDefinition> languages;
};
ManifestLanguages ReadManifestLanguages(JsonFields& top);

// After every other section: the tags name assets of the manifest, and a tileset's kind number follows
// its generation.
std::vector<AssetTagsDefinition> ReadManifestTags(JsonFields& top, const Manifest& manifest);

// Renders every font from its file, read through readFile (which answers the problem, or empty when
// it read the bytes); empty, or a message naming the font. Before format 17 a font's size is stored in
// whole points, so it is cut to them (at least 1) before rendering.
std::string RenderManifestFonts(std::vector<FontSource>& fonts, int formatVersion,
    const std::function<std::string(const std::string& path, std::string& bytes)>& readFile);

}  // namespace gamedata
