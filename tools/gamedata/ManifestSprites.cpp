#include "ManifestSprites.h"

#include <png.h>

namespace gamedata {

namespace {

int32_t CollisionKind(const JsonValue& value)
{
    const std::string kind = value.Text();
    if (kind == "rectangle")
        return 0;
    if (kind == "precise")
        return 1;
    if (kind == "rotated")
        return 2;
    value.Fail("unknown collision kind \"" + kind + "\"");
}

// Exactly count integers.
std::vector<int32_t> Integers(const JsonValue& value, size_t count)
{
    const std::vector<JsonValue> items = value.Array();
    if (items.size() != count)
        value.Fail("expected " + std::to_string(count) + " numbers");
    std::vector<int32_t> numbers;
    for (const JsonValue& item : items)
        numbers.push_back(item.Int32());
    return numbers;
}

// The ten words of a nine-slice body: borders left, top, right, bottom, enabled, the five tile modes
// (left, top, right and bottom edges, centre; 0 stretch, 1 repeat, 2 mirror, 3 one tile, 4 hide).
std::vector<int32_t> NineSlice(const JsonValue& value)
{
    JsonFields fields = value.Object();
    std::vector<int32_t> words;
    for (const char* border : {"left", "top", "right", "bottom"}) {
        const int32_t size = fields.Int32(border, 0);
        if (size < 0)
            fields.Required(border).Fail("a border is 0 or more pixels");
        words.push_back(size);
    }
    words.push_back(fields.Bool("enabled", true) ? 1 : 0);
    std::vector<int32_t> modes(5, 0);
    if (const std::optional<JsonValue> tileModes = fields.Optional("tilemode")) {
        modes = Integers(*tileModes, 5);
        for (const int32_t mode : modes)
            if (mode < 0 || mode > 4)
                tileModes->Fail("tile modes are 0 to 4");
    }
    words.insert(words.end(), modes.begin(), modes.end());
    fields.RefuseUnknown();
    return words;
}

SpriteSource ReadSprite(const JsonValue& entry)
{
    JsonFields fields = entry.Object();
    SpriteSource sprite;
    SpriteEntry& out = sprite.fields;
    out.name = fields.Text("name");
    const JsonValue frames = fields.Required("frames");
    for (const JsonValue& frame : frames.Array())
        sprite.frameFiles.push_back(frame.Text());
    if (sprite.frameFiles.empty())
        frames.Fail("a sprite needs at least one frame");
    if (const std::optional<JsonValue> origin = fields.Optional("origin")) {
        const std::vector<int32_t> xy = Integers(*origin, 2);
        out.xOrigin = xy[0];
        out.yOrigin = xy[1];
    }
    if (const std::optional<JsonValue> margins = fields.Optional("margins")) {
        const std::vector<int32_t> edges = Integers(*margins, 4);
        out.marginLeft = edges[0];
        out.marginRight = edges[1];
        out.marginBottom = edges[2];
        out.marginTop = edges[3];
    }
    out.bboxMode = fields.Int32("bbox_mode", 0);
    out.transparent = fields.Bool("transparent", true);
    out.smooth = fields.Bool("smooth", false);
    out.preload = fields.Bool("preload", true);
    if (const std::optional<JsonValue> collision = fields.Optional("collision"))
        out.collisionKind = CollisionKind(*collision);
    SpriteSpecialHeader special;
    special.playbackSpeed = fields.Float("speed", 30.0f);
    special.playbackSpeedType = fields.Int32("speed_type", 0);
    if (const std::optional<JsonValue> nineSlice = fields.Optional("nineslice")) {
        special.version = 3;
        special.nineSlice = NineSlice(*nineSlice);
    }
    out.special = special;
    fields.RefuseUnknown();
    return sprite;
}

}  // namespace

bool ReadPngImage(const std::string& path, SpriteImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    return true;
}

std::vector<SpriteSource> ReadManifestSprites(JsonFields& top)
{
    std::vector<SpriteSource> sprites;
    for (const JsonValue& entry : top.Array("sprites"))
        sprites.push_back(ReadSprite(entry));
    return sprites;
}

bool LoadSpriteFrames(std::vector<SpriteSource>& sprites, const std::string& folder, std::string& error)
{
    for (SpriteSource& sprite : sprites) {
        sprite.frames.clear();
        for (const std::string& file : sprite.frameFiles) {
            const std::string path = folder + "/" + file;
            SpriteImage image;
            if (!ReadPngImage(path, image)) {
                error = sprite.fields.name + ": cannot read the PNG image " + path;
                return false;
            }
            sprite.frames.push_back(std::move(image));
        }
    }
    return LayOutSprites(sprites, SPRITE_PAGE_SIZE, error).has_value();
}

}  // namespace gamedata
