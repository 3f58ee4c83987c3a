/*
 * Turns the manifest's tileset list into TilesetSource records, then fills in their pixels as a
 * separate step. ReadManifestTilesets checks and copies the fields of each entry but keeps only
 * the image's file name. LoadTilesetImages must run afterwards on the same vector, before anything
 * uses the images. Field faults are raised through the JSON value they concern, while image faults
 * come back as false with a message that starts with the tileset's name.
 */
#include "ManifestTilesets.h"

#include "ManifestSprites.h"

namespace gamedata {

namespace {

// Both numbers share the same lower bound and must fit a signed 16-bit field. An optional key that
// is left out gives {0, 0} without being checked against the bound.
std::pair<int32_t, int32_t> Pair(JsonFields& fields, const char* key, bool required, int32_t lowest)
{
    const std::optional<JsonValue> value = required ? fields.Required(key) : fields.Optional(key);
    if (!value)
        return {0, 0};
    const std::vector<JsonValue> items = value->Array();
    // The indexing below relies on Fail not returning.
    if (items.size() != 2)
        value->Fail("expected 2 numbers");
    return {static_cast<int32_t>(items[0].Integer(lowest, INT16_MAX)),
        static_cast<int32_t>(items[1].Integer(lowest, INT16_MAX))};
}

TilesetSource ReadTileset(const JsonValue& entry)
{
    JsonFields fields = entry.Object();
    TilesetSource tileset;
    BackgroundEntry& out = tileset.fields;
    out.name = fields.Text("name");
    tileset.imageFile = fields.Text("image");
    std::tie(out.tileWidth, out.tileHeight) = Pair(fields, "tile_size", true, 1);
    std::tie(out.separatorX, out.separatorY) = Pair(fields, "separators", false, 0);
    out.columns = static_cast<int32_t>(fields.Required("columns").Integer(1, INT16_MAX));
    out.tileCount = static_cast<int32_t>(fields.Required("tile_count").Integer(0, 0x7FFFF));
    // Read before "tile_ids", whose length check needs the final frame count.
    if (const std::optional<JsonValue> frames = fields.Optional("frames_per_tile"))
        out.framesPerTile = static_cast<int32_t>(frames->Integer(1, 1024));
    if (const std::optional<JsonValue> ids = fields.Optional("tile_ids")) {
        for (const JsonValue& id : ids->Array())
            out.tileIds.push_back(static_cast<uint32_t>(id.Integer(0, 0x7FFFF)));
        // With 2 tiles of 3 frames each the list must hold exactly 6 numbers. A list that is left
        // out stays empty and is not checked.
        if (out.tileIds.size() != size_t(out.tileCount) * size_t(out.framesPerTile))
            ids->Fail("expected tile_count x frames_per_tile numbers");
    }
    if (const std::optional<JsonValue> length = fields.Optional("frame_length_us"))
        out.frameLengthMicroseconds = length->Integer(0, INT64_MAX);
    out.smooth = fields.Bool("smooth", false);
    out.preload = fields.Bool("preload", true);
    // Has to follow all the reads above: it is given no list of names, so a key is known only by
    // having been asked for.
    fields.RefuseUnknown();
    return tileset;
}

}  // namespace

std::vector<TilesetSource> ReadManifestTilesets(JsonFields& top)
{
    std::vector<TilesetSource> tilesets;
    for (const JsonValue& entry : top.Array("tilesets"))
        tilesets.push_back(ReadTileset(entry));
    return tilesets;
}

bool LoadTilesetImages(std::vector<TilesetSource>& tilesets, const std::string& folder, std::string& error)
{
    // Stops at the first failure; tilesets before it keep the images already loaded.
    for (TilesetSource& tileset : tilesets) {
        const std::string path = folder + "/" + tileset.imageFile;
        if (!ReadPngImage(path, tileset.image)) {
            error = tileset.fields.name + ": cannot read the PNG image " + path;
            return false;
        }
        // An image of exactly the page size still fits.
        if (tileset.image.width > SPRITE_PAGE_SIZE || tileset.image.height > SPRITE_PAGE_SIZE) {
            error = tileset.fields.name + ": the image does not fit on a page";
            return false;
        }
    }
    return true;
}

}  // namespace gamedata
