#pragma once
// The manifest's "tilesets" section and the images it names.
//
//   "tilesets": [
//     {"name": "ts_ground", "image": "images/ground.png", "tile_size": [8, 8], "separators": [0, 0],
//      "columns": 16, "tile_count": 64, "frames_per_tile": 1, "tile_ids": [], "frame_length_us": 66666,
//      "smooth": false, "preload": true}
//   ]
//
// Everything but the name, the image, the tile size, the columns and the tile count is optional.
// "tile_ids" lists tile_count x frames_per_tile tile numbers, the frames of one tile together; left out,
// each tile is its own only frame. The image is a PNG file named relative to the manifest's folder;
// it goes on a page whole.

#include "ManifestFields.h"
#include "SpritePack.h"

namespace gamedata {

// The tilesets with their fields and image file names (the images are not read here).
std::vector<TilesetSource> ReadManifestTilesets(JsonFields& top);

// Reads every image file below the folder into its tileset; false with a message naming the file when
// one cannot be read or decoded, or when it does not fit a page.
bool LoadTilesetImages(std::vector<TilesetSource>& tilesets, const std::string& folder, std::string& error);

}  // namespace gamedata
