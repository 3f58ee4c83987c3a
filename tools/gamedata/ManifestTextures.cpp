/*
 * Reads the manifest's texture settings: the page format, scaling, mip limit, texture groups and
 * embedded images. Names of sprites and tilesets become indexes through the two resolvers the
 * caller passes, so both must be able to answer before ReadManifestTextures runs. The groups are
 * read one by one and then checked against each other. Embedded images are only named at this
 * stage; LoadEmbeddedImages later decodes their PNG files into the same settings.
 */
#include "ManifestTextures.h"

#include "ManifestSprites.h"

#include <algorithm>
#include <set>

namespace gamedata {

namespace {

// The highest "mip_limit" the manifest may give; 0 is accepted too.
constexpr uint32_t MOST_MIP_LEVELS = 16;
// Page file names are built by the runtime in a 260-byte buffer.
constexpr size_t LONGEST_NAME = 64;
constexpr size_t LONGEST_FOLDER = 128;
// The three limits add up to 64 + 128 + 16 = 208, which leaves 52 of the 260 bytes for the rest of
// a file name. Raising one of them uses up that room.
constexpr size_t LONGEST_SUFFIX = 16;

// Compares plain ASCII ranges, so the answer does not depend on the locale, and bytes of non-ASCII
// letters are refused.
bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A text of the allowed characters, 1 to longest long (or empty when allowed).
std::string Checked(const JsonValue& value, size_t longest, bool mayBeEmpty, const std::function<bool(char)>& allowed)
{
    const std::string text = value.Text();
    if ((text.empty() && !mayBeEmpty) || text.size() > longest || !std::all_of(text.begin(), text.end(), allowed))
        value.Fail("not an allowed name");
    return text;
}

// Parts of name characters and '-', joined by single '/'.
std::string Folder(const JsonValue& value)
{
    const std::string folder
        = Checked(value, LONGEST_FOLDER, true, [](char c) { return IsNameCharacter(c) || c == '-' || c == '/'; });
    // The character check lets slashes through anywhere, so their places are checked here: "a/b"
    // passes, while "/a", "a/" and "a//b" are refused. An empty folder is allowed.
    if (!folder.empty() && (folder.front() == '/' || folder.back() == '/' || folder.find("//") != std::string::npos))
        value.Fail("not an allowed folder");
    return folder;
}

// Reads one group by itself; whether its name or members clash with another group's is left to
// RefuseListedTwice.
TextureGroupSource ReadGroup(const JsonValue& entry, const NameResolver& sprite, const NameResolver& tileset)
{
    JsonFields fields = entry.Object();
    TextureGroupSource group;
    group.name = Checked(fields.Required("name"), LONGEST_NAME, false, IsNameCharacter);
    if (const std::optional<JsonValue> folder = fields.Optional("folder"))
        group.folder = Folder(*folder);
    // Applies only when "suffix" is left out. An explicit empty suffix is allowed and replaces it.
    group.suffix = ".wztex";
    if (const std::optional<JsonValue> suffix = fields.Optional("suffix"))
        group.suffix
            = Checked(*suffix, LONGEST_SUFFIX, true, [](char c) { return IsNameCharacter(c) || c == '.' || c == '-'; });
    group.external = fields.Bool("external", false);
    for (const JsonValue& name : fields.Array("sprites"))
        group.sprites.push_back(static_cast<uint32_t>(sprite(name)));
    for (const JsonValue& name : fields.Array("tilesets"))
        group.tilesets.push_back(static_cast<uint32_t>(tileset(name)));
    fields.RefuseUnknown();
    return group;
}

// Each sprite and each tileset in at most one group.
void RefuseListedTwice(const std::vector<JsonValue>& entries, const std::vector<TextureGroupSource>& groups)
{
    std::set<uint32_t> sprites, tilesets;
    std::set<std::string> names;
    // The two lists are parallel, so entries[g] is the JSON that groups[g] was read from, and the
    // message points at the later of two clashing groups.
    for (size_t g = 0; g < groups.size(); ++g) {
        if (!names.insert(groups[g].name).second)
            entries[g].Fail("duplicate texture group name \"" + groups[g].name + "\"");
        // The set spans all groups, so a sprite listed twice within one group is refused as well.
        // Indexes are compared here, not names.
        for (const uint32_t sprite : groups[g].sprites)
            if (!sprites.insert(sprite).second)
                entries[g].Fail("lists a sprite that is already in a group");
        for (const uint32_t tileset : groups[g].tilesets)
            if (!tilesets.insert(tileset).second)
                entries[g].Fail("lists a tileset that is already in a group");
    }
}

}  // namespace

TextureSettings ReadManifestTextures(JsonFields& top, const NameResolver& sprite, const NameResolver& tileset)
{
    TextureSettings textures;
    // The whole section is optional; without it the settings keep their defaults.
    const std::optional<JsonValue> section = top.Optional("textures");
    if (!section)
        return textures;
    JsonFields fields = section->Object();
    if (const std::optional<JsonValue> format = fields.Optional("format")) {
        const std::optional<PageFormat> named = PageFormatNamed(format->Text());
        if (!named)
            format->Fail("expected \"raw\", \"png\", \"fioq\" or \"2zoq\"");
        textures.format = *named;
    }
    textures.scaled = fields.Bool("scaled", false);
    if (const std::optional<JsonValue> mipLimit = fields.Optional("mip_limit"))
        textures.mipLimit = static_cast<uint32_t>(mipLimit->Integer(0, MOST_MIP_LEVELS));
    const std::vector<JsonValue> groups = fields.Array("groups");
    for (const JsonValue& entry : groups)
        textures.groups.push_back(ReadGroup(entry, sprite, tileset));
    // Runs once all the groups are read, since it needs the resolved indexes of each.
    RefuseListedTwice(groups, textures.groups);
    for (const JsonValue& entry : fields.Array("embedded")) {
        JsonFields image = entry.Object();
        // The empty last member is the decoded image, which LoadEmbeddedImages fills in.
        textures.embedded.push_back({image.Text("name"), image.Text("image"), {}});
        image.RefuseUnknown();
    }
    fields.RefuseUnknown();
    return textures;
}

// Stops at the first image that cannot be read or is too large, with a message that begins with
// the image's name. Images before it stay loaded.
bool LoadEmbeddedImages(TextureSettings& textures, const std::string& folder, std::string& error)
{
    for (EmbeddedImageSource& embedded : textures.embedded) {
        const std::string path = folder + "/" + embedded.file;
        if (!ReadPngImage(path, embedded.image)) {
            error = embedded.name + ": cannot read the PNG image " + path;
            return false;
        }
        // The size is known only after decoding. An image of exactly 1024 x 1024 passes, while
        // 1025 in either direction is refused.
        if (embedded.image.width > SPRITE_PAGE_SIZE || embedded.image.height > SPRITE_PAGE_SIZE) {
            error = embedded.name + ": the image does not fit on a page";
            return false;
        }
    }
    return true;
}

}  // namespace gamedata
