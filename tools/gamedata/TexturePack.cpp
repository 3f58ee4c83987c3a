/*
 * Sorts the images into sets, lays out each set on pages of its own, and gathers pages, entries
 * and groups for the whole game before writing any chunk. Each layout numbers its images and pages
 * from 0, so the owners list and the count of earlier pages turn those numbers into global ones.
 * The entries are then written in image order, whichever set an image was packed in, and their
 * handles are returned in the same shape.
 */
#include "TexturePack.h"

namespace gamedata {

namespace {

constexpr size_t RAW_HEADER = 16;

// The number is the page's place within its group: folder "a", name "ui", page 0 and suffix ".x"
// give "a/ui_0.x".
std::string PageFileName(const TextureGroupSource& group, size_t page)
{
    const std::string name = group.name + "_" + std::to_string(page) + group.suffix;
    return group.folder.empty() ? name : group.folder + "/" + name;
}

// One set of pages: the images in no group with the embedded images, or one group's images.
struct PageSet {
    std::vector<SpriteSource> images;
    std::vector<size_t> owners;  // by image: its index among all images, then the embedded ones
    const TextureGroupSource* group = nullptr;
};

std::vector<PageSet> SortIntoSets(
    std::span<const SpriteSource> images, size_t spriteCount, const TextureSettings& settings, std::string& error)
{
    // Set 0 holds the images in no group and group g fills set g + 1, so 0 also means not yet
    // claimed.
    std::vector<size_t> setOf(images.size(), 0);
    for (size_t g = 0; g < settings.groups.size(); ++g) {
        const TextureGroupSource& group = settings.groups[g];
        auto place = [&](size_t image) {
            if (image >= images.size() || setOf[image] != 0)
                error = group.name + ": lists an image that is missing or in another group";
            else
                setOf[image] = g + 1;
        };
        // A sprite index past the sprites is turned into images.size(), which place refuses;
        // passed as it is, it could hit a tileset.
        for (const uint32_t sprite : group.sprites)
            place(sprite < spriteCount ? sprite : images.size());
        // Tilesets follow the sprites: with 5 sprites, tileset 2 is image 7.
        for (const uint32_t tileset : group.tilesets)
            place(spriteCount + tileset);
    }
    std::vector<PageSet> sets(settings.groups.size() + 1);
    for (size_t g = 0; g < settings.groups.size(); ++g)
        sets[g + 1].group = &settings.groups[g];
    for (size_t i = 0; i < images.size(); ++i) {
        sets[setOf[i]].images.push_back(images[i]);
        sets[setOf[i]].owners.push_back(i);
    }
    // Each embedded image becomes a source of one frame, owned by a number after all the ordinary
    // images.
    for (size_t e = 0; e < settings.embedded.size(); ++e) {
        SpriteSource image;
        image.fields.name = settings.embedded[e].name;
        image.frames = {settings.embedded[e].image};
        sets[0].images.push_back(std::move(image));
        sets[0].owners.push_back(images.size() + e);
    }
    return sets;
}

}  // namespace

std::optional<PackedTextures> AddTexturePages(GameDataWriter& writer, std::span<const SpriteSource> images,
    size_t spriteCount, int pageSize, const TextureSettings& settings, std::string& error)
{
    std::vector<PageSet> sets = SortIntoSets(images, spriteCount, settings, error);
    // SortIntoSets reports failure only through the message, so the caller must pass in an empty
    // one.
    if (!error.empty())
        return std::nullopt;
    PackedTextures packed;
    std::vector<std::vector<TexturePageEntry>> entries(images.size() + settings.embedded.size());
    std::vector<TexturePage> pages;
    std::vector<TextureGroup> groups;
    for (const PageSet& set : sets) {
        std::optional<SpriteLayout> layout = LayOutSprites(set.images, pageSize, error);
        if (!layout)
            return std::nullopt;
        // With 2 pages from earlier sets, page 1 of this layout becomes page 3 of the file.
        const size_t first = pages.size();
        for (size_t i = 0; i < set.owners.size(); ++i) {
            for (TexturePageEntry& entry : layout->entries[i])
                entry.texture = static_cast<int16_t>(entry.texture + first);
            entries[set.owners[i]] = std::move(layout->entries[i]);
        }
        for (size_t p = 0; p < layout->pages.size(); ++p) {
            TexturePage page = std::move(layout->pages[p]);
            page.flags = settings.scaled ? 1u : 0u;
            page.mipLimit = settings.mipLimit;
            page.pageInGroup = static_cast<uint32_t>(p);
            // The encoder gets the bare pixels, so the raw header is stepped over.
            if (settings.format != PageFormat::Raw)
                page.data = EncodePage(page.data->data() + RAW_HEADER, static_cast<int>(page.width),
                    static_cast<int>(page.height), settings.format);
            // Checked while the page still holds its bytes, since a page of an external group
            // gives them up just below.
            if (page.data->empty()) {
                error = "a texture page cannot be encoded";
                return std::nullopt;
            }
            if (set.group != nullptr && set.group->external) {
                packed.files.push_back({PageFileName(*set.group, p), std::move(*page.data)});
                page.data.reset();
            }
            pages.push_back(std::move(page));
        }
        if (set.group != nullptr) {
            // The font list is left empty, and the pages are filled in from the global numbers
            // this set has just taken.
            TextureGroup group{set.group->name, set.group->folder, set.group->suffix, set.group->external ? 1u : 0u, {},
                set.group->sprites, {}, set.group->tilesets};
            for (size_t p = first; p < pages.size(); ++p)
                group.pages.push_back(static_cast<uint32_t>(p));
            groups.push_back(std::move(group));
        }
    }
    // The writer is untouched up to here, so a failed layout or encoding adds nothing to it.
    AddTexturePageChunk(writer, pages);
    std::vector<TexturePageEntry> all;
    for (const std::vector<TexturePageEntry>& frames : entries)
        all.insert(all.end(), frames.begin(), frames.end());
    const std::vector<RecordHandle> handles = AddTexturePageEntryChunk(writer, all);
    size_t next = 0;
    // Cuts the flat handles by the same frame counts that joined them: images of 2 and 3 frames
    // get handles 0 to 1 and 2 to 4.
    for (const std::vector<TexturePageEntry>& frames : entries) {
        packed.entries.emplace_back(handles.begin() + static_cast<std::ptrdiff_t>(next),
            handles.begin() + static_cast<std::ptrdiff_t>(next + frames.size()));
        next += frames.size();
    }
    if (!groups.empty())
        AddTextureGroupChunk(writer, 1, groups);
    if (!settings.embedded.empty()) {
        std::vector<EmbeddedImage> embedded;
        for (size_t e = 0; e < settings.embedded.size(); ++e)
            embedded.push_back({settings.embedded[e].name, packed.entries[images.size() + e].front()});
        AddEmbeddedImageChunk(writer, 1, embedded);
    }
    // The rows of the embedded images have served their purpose above; dropping them leaves one
    // row per image passed in.
    packed.entries.resize(images.size());
    return packed;
}

}  // namespace gamedata
