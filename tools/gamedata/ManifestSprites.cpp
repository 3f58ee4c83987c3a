/*
 * Turns the manifest's sprite entries into sprite sources, then fills them from the files they
 * name. ReadManifestSprites only checks fields and records file names. For skeleton sprites,
 * LoadSkeletonTexts must run next, since the frame names come from the atlas text.
 * LoadSpriteFrames goes last: it decodes the images, builds skeleton bodies from the loaded texts
 * and page sizes, and checks that the sprites can be laid on pages. Faults in fields are raised
 * through Fail on the JSON value, while faults in files come back as messages that begin with the
 * sprite's name.
 */
#include "ManifestSprites.h"

#include <png.h>

#include <algorithm>

namespace gamedata {

namespace {

// The special type of a skeleton sprite.
constexpr int32_t SKELETON_SPRITE = 2;

// Nothing is returned after the last Fail, so this relies on Fail not coming back.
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
        // A negative size can only have come from the manifest, as the default is 0, so Required
        // finds the field and the message names that border.
        if (size < 0)
            fields.Required(border).Fail("a border is 0 or more pixels");
        words.push_back(size);
    }
    words.push_back(fields.Bool("enabled", true) ? 1 : 0);
    // Without "tilemode" the five modes stay 0, so the body has ten words either way: four
    // borders, the enabled word and five modes.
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

// Builds one source from its entry, choosing first between a skeleton and a list of frames,
// because the two exclude each other. The fields after that are read the same way for both kinds.
SpriteSource ReadSprite(const JsonValue& entry)
{
    JsonFields fields = entry.Object();
    SpriteSource sprite;
    SpriteEntry& out = sprite.fields;
    out.name = fields.Text("name");
    SpriteSpecialHeader special;
    if (const std::optional<JsonValue> skeleton = fields.Optional("skeleton")) {
        // Refused even when the list is empty: LoadSkeletonTexts would replace the names with the
        // atlas's pages.
        if (fields.Optional("frames"))
            skeleton->Fail("a skeleton sprite's frames are its atlas's pages: leave \"frames\" out");
        JsonFields files = skeleton->Object();
        // The last two members, the texts themselves, stay empty until LoadSkeletonTexts reads
        // them.
        sprite.skeleton = SpriteSource::Skeleton{files.Text("json"), files.Text("atlas"), {}, {}};
        files.RefuseUnknown();
        // The atlas gives its regions as positions on the page, so the page has to keep its full
        // size.
        sprite.trim = false;
        special.type = SKELETON_SPRITE;
    } else {
        const JsonValue frames = fields.Required("frames");
        for (const JsonValue& frame : frames.Array())
            sprite.frameFiles.push_back(frame.Text());
        if (sprite.frameFiles.empty())
            frames.Fail("a sprite needs at least one frame");
    }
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
    special.playbackSpeed = fields.Float("speed", 30.0f);
    special.playbackSpeedType = fields.Int32("speed_type", 0);
    if (const std::optional<JsonValue> nineSlice = fields.Optional("nineslice")) {
        // The version is raised only when "nineslice" is present, even if it is disabled; other
        // sprites keep the header's default version and an empty nine-slice list.
        special.version = 3;
        special.nineSlice = NineSlice(*nineSlice);
    }
    out.special = special;
    // Comes after all the reads, so that a field is known by having been asked for. A new optional
    // field has to be read above this line.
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
    // The output format must be set before PNG_IMAGE_SIZE is used, since the size depends on it: a
    // 16 x 16 image takes 16 * 16 * 4 = 1024 bytes as RGBA. libpng converts other PNG kinds to
    // this format while reading.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    // The row stride of 0 asks for rows without padding, which matches the size of the buffer.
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

std::vector<std::string> AtlasPageNames(std::string_view atlas)
{
    std::vector<std::string> names;
    bool pageNext = true;
    while (!atlas.empty()) {
        // The last line may lack a newline: find then gives npos, and the minimum makes the line
        // run to the end of the text.
        const size_t end = std::min(atlas.find('\n'), atlas.size());
        std::string_view line = atlas.substr(0, end);
        // Drops the line and its newline, clamped because a last line without a newline has
        // nothing after it to drop.
        atlas.remove_prefix(std::min(end + 1, atlas.size()));
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) {
            // Several blank lines in a row just set this again, so they do not produce empty
            // names.
            pageNext = true;
            continue;
        }
        // Trims both ends, including the carriage return of a CRLF file: "  one.png \r" becomes
        // "one.png".
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        if (pageNext)
            names.emplace_back(line);
        pageNext = false;
    }
    return names;
}

// Stops at the first problem, leaving the sprites before it filled and those after it untouched.
// Sprites without a skeleton are passed over.
std::string LoadSkeletonTexts(
    std::vector<SpriteSource>& sprites, const std::function<std::string(const std::string&, std::string&)>& load)
{
    for (SpriteSource& sprite : sprites) {
        if (!sprite.skeleton)
            continue;
        SpriteSource::Skeleton& skeleton = *sprite.skeleton;
        std::string problem = load(skeleton.jsonFile, skeleton.json);
        if (problem.empty())
            problem = load(skeleton.atlasFile, skeleton.atlas);
        if (!problem.empty())
            return sprite.fields.name + ": " + problem;
        const size_t slash = skeleton.atlasFile.rfind('/');
        // Keeps the slash, so "arm/arm.atlas" gives "arm/" and the page "arm.png" becomes
        // "arm/arm.png". An atlas without a folder gives an empty prefix.
        const std::string folder = slash == std::string::npos ? "" : skeleton.atlasFile.substr(0, slash + 1);
        sprite.frameFiles.clear();
        for (const std::string& page : AtlasPageNames(skeleton.atlas))
            sprite.frameFiles.push_back(folder + page);
        if (sprite.frameFiles.empty())
            return sprite.fields.name + ": " + skeleton.atlasFile + ": the atlas names no page";
    }
    return {};
}

bool LoadSpriteFrames(std::vector<SpriteSource>& sprites, const std::string& folder, std::string& error)
{
    for (SpriteSource& sprite : sprites) {
        // Cleared so that loading again replaces the frames instead of adding to them.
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
        if (sprite.skeleton) {
            // The body needs the size of each page in atlas order, which is the order of the
            // frames, so it can be built only after they are all decoded.
            std::vector<std::pair<int32_t, int32_t>> pages;
            for (const SpriteImage& page : sprite.frames)
                pages.emplace_back(page.width, page.height);
            sprite.fields.skeletonBody = SkeletonBody(sprite.skeleton->json, sprite.skeleton->atlas, pages);
        }
    }
    // Only whether a layout exists is used here; the layout itself is dropped. Trying it now lets
    // sprites that do not fit be reported while loading.
    return LayOutSprites(sprites, SPRITE_PAGE_SIZE, error).has_value();
}

}  // namespace gamedata
