#pragma once
// The texture atlas text: pages (an image file name, then "key: value" lines) each followed by its
// regions (a name, then "key: value" lines), pages separated by a blank line. Both property styles are
// read ("bounds: x, y, w, h" and the older "xy" + "size"; "offsets" and the older "orig" + "offset";
// "rotate" as true/false or degrees). Unknown keys are skipped.
//
// Plain readings where the format leaves it open: region bounds count from the page image's top-left
// corner; a rotated region (90 degrees, or true) is stored turned a quarter clockwise on the page, so
// it covers its height across and its width down; the page size, when given, must be 1 to 16384 on
// each side.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skeleton {

struct AtlasPage {
    std::string name;
    int width = 0, height = 0;
    bool premultiplied = false;
    // What the loader's page callback hung on the page (its texture), and its own number.
    void* rendererObject = nullptr;
    int index = 0;
};

struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;  // on the page
    int offsetX = 0, offsetY = 0, originalWidth = 0, originalHeight = 0;
    int degrees = 0;  // 0 or 90
    int index = -1;
    float u = 0, v = 0, u2 = 0, v2 = 0;  // texture coordinates of the page area
};

// Called for each page once its properties are read; it may set the page's size (from the image) and
// its renderer object. False refuses the atlas.
using AtlasPageCallback = std::function<bool(AtlasPage& page, std::string& error)>;

class Atlas {
public:
    // Null with the reason in error.
    static std::unique_ptr<Atlas> Read(std::string_view text, const AtlasPageCallback& onPage, std::string& error);
    // Called for every page when the atlas goes.
    std::function<void(AtlasPage&)> onPageDispose;
    ~Atlas();

    const AtlasRegion* FindRegion(const std::string& name) const;
    const std::vector<std::unique_ptr<AtlasPage>>& Pages() const { return m_pages; }
    const std::vector<std::unique_ptr<AtlasRegion>>& Regions() const { return m_regions; }
    // A one-page, one-region atlas (custom attachments made from a sprite's frame).
    static std::unique_ptr<Atlas> Single(const std::string& regionName, void* rendererObject, int pageWidth,
        int pageHeight, float u, float v, float u2, float v2, int width, int height);

private:
    std::vector<std::unique_ptr<AtlasPage>> m_pages;
    std::vector<std::unique_ptr<AtlasRegion>> m_regions;
};

constexpr size_t ATLAS_TEXT_LIMIT = 4u << 20;
constexpr int ATLAS_PAGE_SIDE_LIMIT = 16384;

}  // namespace skeleton
