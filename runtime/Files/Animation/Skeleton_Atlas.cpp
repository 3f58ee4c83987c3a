/*
 * Turns atlas text into pages and regions in one pass over the lines, then checks the regions and
 * works out their texture coordinates in a second pass. A blank line decides whether the next name
 * opens a page or a region, and a property goes to whichever was named last. The page callback
 * runs between a page's own properties and its first region, so it can supply a size the text left
 * out. The atlas owns its pages and regions through pointers, and regions refer to their page by
 * plain address.
 */
#include "Files/Animation/Skeleton_Atlas.h"

#include <charconv>

namespace skeleton {
namespace {

std::string_view Trim(std::string_view text)
{
    // A carriage return counts as space, so text with Windows line ends reads the same.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Comma-separated integers: exactly count of them, each within +-1,000,000.
bool Integers(std::string_view value, int* out, int count)
{
    // Each round takes the part before the next comma. For count 2, "3, 4" ends in the second
    // round with no comma left and passes. "3" runs out in the first round and "3,4,5" still has a
    // comma after the second, so both fail. A failure may leave earlier numbers already written to
    // out.
    for (int i = 0; i < count; ++i) {
        const size_t comma = value.find(',');
        const std::string_view part = Trim(value.substr(0, comma));
        const char* end = part.data() + part.size();
        const auto [stop, fault] = std::from_chars(part.data(), end, out[i]);
        // Reading must stop exactly at the part's end, so "12px" is refused as well as an empty
        // part. The range keeps later sums such as x plus width well inside an int.
        if (fault != std::errc() || stop != end || part.empty() || out[i] < -1000000 || out[i] > 1000000)
            return false;
        if (comma == std::string_view::npos)
            return i == count - 1;
        value.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

Atlas::~Atlas()
{
    // The destructor body runs before the members go, so the callback still sees whole pages.
    if (onPageDispose)
        for (const std::unique_ptr<AtlasPage>& page : m_pages)
            onPageDispose(*page);
}

const AtlasRegion* Atlas::FindRegion(const std::string& name) const
{
    // With duplicate names the first region in the text wins.
    for (const std::unique_ptr<AtlasRegion>& region : m_regions)
        if (region->name == name)
            return region.get();
    return nullptr;
}

// The result is null on failure, and everything read so far goes with the local atlas. When the
// page callback refuses, error holds whatever the callback wrote.
std::unique_ptr<Atlas> Atlas::Read(std::string_view text, const AtlasPageCallback& onPage, std::string& error)
{
    if (text.size() > ATLAS_TEXT_LIMIT) {
        error = "the atlas is larger than " + std::to_string(ATLAS_TEXT_LIMIT) + " bytes";
        return nullptr;
    }
    auto atlas = std::unique_ptr<Atlas>(new Atlas());
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    bool pageOpen = false;  // the next name line names a region of this page
    bool pageDone = true;   // its callback has run
    int lineNumber = 0;
    // The line number is captured by reference, so the message names the line being read at the
    // time of the failure.
    const auto fail = [&](const std::string& why) {
        error = "atlas line " + std::to_string(lineNumber) + ": " + why;
        return nullptr;
    };
    // Closes the current page, and is called at each name line and once after the text. Before the
    // first page, or when the page is already closed, it does nothing and succeeds, so the
    // callback runs once per page however many regions follow.
    const auto finishPage = [&]() {
        if (page == nullptr || pageDone)
            return true;
        pageDone = true;
        if (onPage && !onPage(*page, error))
            return false;
        // The size is checked after the callback because the callback may have set it. The lower
        // bound also keeps the later divisions by width and height away from zero.
        if (page->width < 1 || page->height < 1 || page->width > ATLAS_PAGE_SIDE_LIMIT
            || page->height > ATLAS_PAGE_SIDE_LIMIT) {
            error = "atlas page \"" + page->name + "\" has a bad size " + std::to_string(page->width) + " x "
                + std::to_string(page->height);
            return false;
        }
        return true;
    };

    size_t start = 0;
    // A start equal to the size still gives one last empty line. The step past the end then makes
    // start greater than the size and stops the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        // Clearing the region as well matters: otherwise the properties of the next page would
        // land on the last region.
        if (line.empty()) {
            pageOpen = false;
            region = nullptr;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            // The first name after a blank line, or at the start of the text, is a page. Closing
            // the previous page here covers one that had no regions.
            if (!pageOpen) {
                if (!finishPage())
                    return nullptr;
                if (atlas->m_pages.size() >= 4096)
                    return fail("too many pages");
                atlas->m_pages.push_back(std::make_unique<AtlasPage>());
                // The raw pointer stays good while the vector grows, since the vector moves the
                // owning pointers and not the pages.
                page = atlas->m_pages.back().get();
                page->name = std::string(line);
                page->index = static_cast<int>(atlas->m_pages.size()) - 1;
                pageOpen = true;
                pageDone = false;
                region = nullptr;
            } else {
                // The first region name marks the end of the page's properties, so this is where
                // the callback sees them complete.
                if (!finishPage())
                    return nullptr;
                if (atlas->m_regions.size() >= 65536)
                    return fail("too many regions");
                atlas->m_regions.push_back(std::make_unique<AtlasRegion>());
                region = atlas->m_regions.back().get();
                region->name = std::string(line);
                region->page = page;
            }
            continue;
        }
        if (page == nullptr)
            return fail("a property before any page");
        const std::string_view key = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        int numbers[4] = {};
        // Without a current region the property belongs to the page, so "size" here means the page
        // image, while further down the same key means the region.
        if (region == nullptr) {
            if (key == "size") {
                if (!Integers(value, numbers, 2))
                    return fail("page size is not two numbers");
                page->width = numbers[0];
                page->height = numbers[1];
            } else if (key == "pma") {
                page->premultiplied = value == "true";
            }
            continue;  // format, filter and repeat are the device's business
        }
        if (key == "bounds") {
            if (!Integers(value, numbers, 4))
                return fail("bounds is not four numbers");
            region->x = numbers[0], region->y = numbers[1], region->width = numbers[2], region->height = numbers[3];
        } else if (key == "xy" || key == "size" || key == "orig" || key == "offset") {
            if (!Integers(value, numbers, 2))
                return fail(std::string(key) + " is not two numbers");
            // The pair starts as the position for "xy" and is pointed elsewhere for the other
            // three keys, so one parse and one store serve them all.
            int* pair[2] = {&region->x, &region->y};
            if (key == "size")
                pair[0] = &region->width, pair[1] = &region->height;
            else if (key == "orig")
                pair[0] = &region->originalWidth, pair[1] = &region->originalHeight;
            else if (key == "offset")
                pair[0] = &region->offsetX, pair[1] = &region->offsetY;
            *pair[0] = numbers[0];
            *pair[1] = numbers[1];
        } else if (key == "offsets") {
            if (!Integers(value, numbers, 4))
                return fail("offsets is not four numbers");
            region->offsetX = numbers[0], region->offsetY = numbers[1];
            region->originalWidth = numbers[2], region->originalHeight = numbers[3];
        } else if (key == "rotate") {
            if (value == "true")
                region->degrees = 90;
            else if (value == "false")
                region->degrees = 0;
            else if (!Integers(value, numbers, 1) || (numbers[0] != 0 && numbers[0] != 90))
                return fail("rotate is not true, false, 0 or 90");
            else
                region->degrees = numbers[0];
        } else if (key == "index") {
            if (!Integers(value, numbers, 1))
                return fail("index is not a number");
            region->index = numbers[0];
        }
    }
    if (!finishPage())
        return nullptr;
    if (atlas->m_pages.empty()) {
        error = "the atlas has no pages";
        return nullptr;
    }
    // Regions wait until the whole text is read, because position, size and rotation come on
    // separate lines in no fixed order.
    for (const std::unique_ptr<AtlasRegion>& each : atlas->m_regions) {
        AtlasRegion& r = *each;
        const AtlasPage& p = *r.page;
        // A turned region swaps its sides on the page. One of 10 x 20 at (8, 4) covers 20 across
        // and 10 down, so on a 64 x 32 page u runs from 0.125 to 0.4375 and v from 0.125 to
        // 0.4375.
        const int across = r.degrees == 90 ? r.height : r.width;
        const int down = r.degrees == 90 ? r.width : r.height;
        if (r.width < 0 || r.height < 0 || r.x < 0 || r.y < 0 || r.x + across > p.width || r.y + down > p.height) {
            error = "atlas region \"" + r.name + "\" lies outside its page \"" + p.name + "\"";
            return nullptr;
        }
        // A region without an original size was not trimmed, so its packed size stands in. If just
        // one side is zero, the values are kept as given.
        if (r.originalWidth == 0 && r.originalHeight == 0)
            r.originalWidth = r.width, r.originalHeight = r.height;
        r.u = static_cast<float>(r.x) / static_cast<float>(p.width);
        r.v = static_cast<float>(r.y) / static_cast<float>(p.height);
        r.u2 = static_cast<float>(r.x + across) / static_cast<float>(p.width);
        r.v2 = static_cast<float>(r.y + down) / static_cast<float>(p.height);
    }
    return atlas;
}

// Nothing is checked or computed here: the caller's texture coordinates are stored as they are,
// and the region's x and y stay 0. The renderer object is kept as a plain pointer, and the dispose
// callback starts out empty.
std::unique_ptr<Atlas> Atlas::Single(const std::string& regionName, void* rendererObject, int pageWidth,
    int pageHeight, float u, float v, float u2, float v2, int width, int height)
{
    auto atlas = std::unique_ptr<Atlas>(new Atlas());
    atlas->m_pages.push_back(std::make_unique<AtlasPage>());
    AtlasPage& page = *atlas->m_pages.back();
    page.name = regionName;
    page.width = pageWidth;
    page.height = pageHeight;
    page.rendererObject = rendererObject;
    atlas->m_regions.push_back(std::make_unique<AtlasRegion>());
    AtlasRegion& region = *atlas->m_regions.back();
    region.name = regionName;
    region.page = &page;
    region.width = region.originalWidth = width;
    region.height = region.originalHeight = height;
    region.u = u, region.v = v, region.u2 = u2, region.v2 = v2;
    return atlas;
}

}  // namespace skeleton
