/*
 * Turns the manifest's font, language and tag sections into the definitions the chunk writers
 * take, and later renders the fonts. Each reader takes an entry's fields one by one and then calls
 * RefuseUnknown, which leaves a misspelt key as an error. Languages are read in order because the
 * first fixes the entry ids for the rest. Tags are looked up in a manifest whose asset lists and
 * header are already filled. Rendering is a separate step that changes the fonts in place.
 */
#include "ManifestFonts.h"

#include "Manifest.h"
#include "ManifestSprites.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gamedata {

namespace {

FontSource ReadFont(const JsonValue& entry)
{
    JsonFields fields = entry.Object();
    FontSource font;
    FontDefinition& out = font.fields;
    out.assetName = fields.Text("name");
    font.file = fields.Text("file");
    out.fontName = fields.OptionalText("font_name").value_or(out.assetName);
    // The check runs on the narrowed float, so a tiny positive number that rounds to 0 is refused
    // as well. Writing it as a negated range also catches a NaN, which fails both comparisons.
    if (const std::optional<JsonValue> size = fields.Optional("size")) {
        out.size = static_cast<float>(size->Number());
        if (!(out.size > 0.0f && out.size <= 1000.0f))
            size->Fail("expected a size above 0 and at most 1000");
    }
    out.bold = fields.Bool("bold", false);
    out.italic = fields.Bool("italic", false);
    uint32_t first = 32;
    out.last = 127;
    if (const std::optional<JsonValue> range = fields.Optional("range")) {
        const std::vector<JsonValue> ends = range->Array();
        if (ends.size() != 2)
            range->Fail("expected the first and last character");
        first = static_cast<uint32_t>(ends[0].Integer(0, 0xFFFF));
        // The first character is the lower bound for the last, so a reversed range such as [64,
        // 32] fails on its second element, while [65, 65] is a valid range of one character.
        out.last = static_cast<uint32_t>(ends[1].Integer(first, 0xFFFF));
    }
    uint32_t charset = 0, antialias = 1;
    if (const std::optional<JsonValue> value = fields.Optional("charset"))
        charset = static_cast<uint32_t>(value->Integer(0, 255));
    if (const std::optional<JsonValue> value = fields.Optional("antialias"))
        antialias = static_cast<uint32_t>(value->Integer(0, 254));
    // Three values share this word: the first character in bits 0 to 15, the charset in 16 to 23
    // and antialias plus one in 24 to 31. The limits checked above keep them from overlapping, and
    // 254 is the highest antialias whose successor still fits 8 bits. The defaults 32, 0 and 1
    // give 0x02000020.
    out.rangeStart = first | charset << 16 | (antialias + 1) << 24;
    if (const std::optional<JsonValue> scale = fields.Optional("scale")) {
        const std::vector<JsonValue> xy = scale->Array();
        if (xy.size() != 2)
            scale->Fail("expected 2 numbers");
        out.scaleX = static_cast<float>(xy[0].Number());
        out.scaleY = static_cast<float>(xy[1].Number());
    }
    fields.RefuseUnknown();
    return font;
}

// Reads one language and lines its texts up with read.entryIds, so that texts[i] belongs to
// entryIds[i]. The caller appends the result only after this returns, which is why an empty list
// of languages marks the first one.
LanguageDefinition ReadLanguage(const JsonValue& entry, ManifestLanguages& read)
{
    JsonFields fields = entry.Object();
    LanguageDefinition language;
    language.name = fields.Text("name");
    language.region = fields.OptionalText("region").value_or("");
    const JsonValue textsValue = fields.Required("texts");
    const std::vector<std::pair<std::string, JsonValue>> texts = textsValue.Members();
    const bool first = read.languages.empty();
    if (first)
        for (const auto& [id, text] : texts)
            read.entryIds.push_back(id);
    else if (texts.size() != read.entryIds.size())
        textsValue.Fail("expected a text for each of the " + std::to_string(read.entryIds.size())
            + " entries of the first language");
    // Walking the ids rather than the language's own members puts the texts in the shared order.
    // With distinct ids, equal counts and every id found also rule out an extra id.
    for (const std::string& id : read.entryIds) {
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const auto& text) { return text.first == id; });
        if (found == texts.end())
            textsValue.Fail("no text for the entry \"" + id + "\"");
        language.texts.push_back(found->second.Text());
    }
    fields.RefuseUnknown();
    return language;
}

// The index of the first name equal to the text, or -1.
template <typename List, typename NameOf>
int32_t FindName(const List& list, const std::string& name, NameOf nameOf)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (const std::string* candidate = nameOf(list[i]); candidate != nullptr && *candidate == name)
            return static_cast<int32_t>(i);
    return -1;
}

// The runtime's kind number and the index of the named asset; -1 as index when there is none.
std::pair<uint32_t, int32_t> FindAsset(const Manifest& manifest, const JsonValue& kindValue, const std::string& name)
{
    const std::string kind = kindValue.Text();
    // Yields null for an empty slot, which FindName skips. The slot still counts in the index, so
    // the assets after it keep their numbers.
    auto optionalName = [](const auto& entry) { return entry ? &entry->name : nullptr; };
    if (kind == "object")
        return {0, FindName(manifest.objects, name, optionalName)};
    if (kind == "sprite")
        return {1, FindName(manifest.sprites, name, [](const SpriteSource& s) { return &s.fields.name; })};
    if (kind == "room")
        return {3, FindName(manifest.rooms, name, optionalName)};
    if (kind == "script")
        return {6, FindName(manifest.scripts, name, optionalName)};
    if (kind == "font")
        return {7, FindName(manifest.fonts, name, [](const FontSource& f) { return &f.fields.assetName; })};
    if (kind == "tileset")
        return {manifest.header.generation >= 2 ? 9u : 4u,
            FindName(manifest.tilesets, name, [](const TilesetSource& t) { return &t.fields.name; })};
    if (kind == "shader")
        return {10, FindName(manifest.shaders, name, optionalName)};
    kindValue.Fail("unknown asset kind \"" + kind + "\"");
}

}  // namespace

std::vector<FontSource> ReadManifestFonts(JsonFields& top)
{
    std::vector<FontSource> fonts;
    for (const JsonValue& entry : top.Array("fonts"))
        fonts.push_back(ReadFont(entry));
    return fonts;
}

ManifestLanguages ReadManifestLanguages(JsonFields& top)
{
    ManifestLanguages read;
    for (const JsonValue& entry : top.Array("languages"))
        read.languages.push_back(ReadLanguage(entry, read));
    return read;
}

std::vector<AssetTagsDefinition> ReadManifestTags(JsonFields& top, const Manifest& manifest)
{
    std::vector<AssetTagsDefinition> assets;
    for (const JsonValue& entry : top.Array("tags")) {
        JsonFields fields = entry.Object();
        const JsonValue nameValue = fields.Required("name");
        const std::string name = nameValue.Text();
        const auto [kind, index] = FindAsset(manifest, fields.Required("kind"), name);
        // The check comes before the cast below, so the -1 for a missing asset never turns into a
        // huge unsigned index.
        if (index < 0)
            nameValue.Fail("no asset of that kind named \"" + name + "\"");
        AssetTagsDefinition asset{kind, static_cast<uint32_t>(index), {}};
        // A tag given twice is stored once, as adding it at run time would.
        for (const JsonValue& tag : fields.Array("tags")) {
            const std::string text = tag.Text();
            if (text.empty())
                tag.Fail("a tag cannot be empty");
            if (std::find(asset.tags.begin(), asset.tags.end(), text) == asset.tags.end())
                asset.tags.push_back(text);
        }
        fields.RefuseUnknown();
        assets.push_back(std::move(asset));
    }
    return assets;
}

std::string RenderManifestFonts(std::vector<FontSource>& fonts, int formatVersion,
    const std::function<std::string(const std::string& path, std::string& bytes)>& readFile)
{
    for (FontSource& font : fonts) {
        // For example 11.5 becomes 11, and 0.4 is cut to 0 and then raised to 1. The cut size
        // replaces the one in the font, so what is rendered and what is stored agree.
        if (formatVersion < 17)
            font.fields.size = std::max(1.0f, std::trunc(font.fields.size));
        std::string bytes;
        // The first problem ends the whole run, and the fonts before it stay rendered. The name is
        // put in front here because the reader sees only a path; RenderFont's own messages already
        // carry it.
        if (const std::string problem = readFile(font.file, bytes); !problem.empty())
            return font.fields.assetName + ": " + problem;
        std::string error;
        if (!RenderFont(font, std::vector<uint8_t>(bytes.begin(), bytes.end()), SPRITE_PAGE_SIZE, error))
            return error;
    }
    return {};
}

}  // namespace gamedata
