#pragma once
// The manifest's "sprites" section and the frame images it names.
//
//   "sprites": [
//     {"name": "spr_button", "frames": ["images/button_0.png", "images/button_1.png"],
//      "origin": [8, 8], "bbox_mode": 0, "margins": [0, 15, 15, 0], "transparent": true,
//      "smooth": false, "preload": true, "collision": "rectangle", "speed": 30, "speed_type": 0,
//      "nineslice": {"left": 8, "top": 8, "right": 8, "bottom": 8, "enabled": true,
//                    "tilemode": [0, 0, 0, 0, 1]}}
//   ]
//
// A skeleton sprite names its JSON and atlas files in place of the frames:
//
//     {"name": "spr_arm", "skeleton": {"json": "arm/arm.json", "atlas": "arm/arm.atlas"}}
//
// Its frames are the page images the atlas names, PNG files in the atlas's folder, all of one size,
// each laid on the pages whole; the texts go into the sprite's skeleton body.
//
// Everything but the name and the frames (or the skeleton) is optional. Margins are left, right, bottom, top;
// "collision" is "rectangle", "precise" or "rotated" (a precise sprite stores one mask per frame);
// "speed_type" 0 counts frames a second, 1 a game frame. "nineslice" (every member optional: borders
// 0, enabled, tile modes 0) makes the entry special version 3 with its nine-slice body; the tile modes
// are for the left, top, right and bottom edges and the centre: 0 stretch, 1 repeat, 2 mirror, 3 one
// tile, 4 hide. Frame files are PNG images, named relative to the manifest's folder, all of one size.

#include "ManifestFields.h"
#include "SpritePack.h"

namespace gamedata {

// The sprites with their fields and frame file names (the images are not read here).
std::vector<SpriteSource> ReadManifestSprites(JsonFields& top);

// Reads each skeleton sprite's JSON and atlas through load (which answers a problem, or the empty text)
// and names the atlas's page images as its frames; the empty text, or the problem with the sprite's name.
std::string LoadSkeletonTexts(
    std::vector<SpriteSource>& sprites, const std::function<std::string(const std::string&, std::string&)>& load);

// The page names of an atlas text in order: its first line that is not blank and the first after
// every blank line.
std::vector<std::string> AtlasPageNames(std::string_view atlas);

// Reads every frame file below the folder into its sprite (and builds a skeleton sprite's body); false with a message naming the file when
// one cannot be read or decoded, or when the sprites cannot be laid on pages.
bool LoadSpriteFrames(std::vector<SpriteSource>& sprites, const std::string& folder, std::string& error);

// An 8-bit RGBA image of the PNG file; false when it cannot be read or decoded.
bool ReadPngImage(const std::string& path, SpriteImage& image);

// The side of the square pages packed sprites are laid on.
constexpr int SPRITE_PAGE_SIZE = 1024;

}  // namespace gamedata
