/*
 * Finds where a pasted picture goes on a page, how large it may be, and turns its pixels into four
 * greys. ReduceToGreys drives the colour work in place: it posterises the pixels, takes a census
 * of the distinct colours, then gets a value from 0 to 3 per pixel, from ReduceFew for up to four
 * colours and from Cluster4 for more. The census is the state those steps share, and its per-pixel
 * lists follow pixel order, so values can be written back by index. The area and size functions
 * are separate and work on plain numbers.
 */
#include "tools/kernels/ClipboardImport.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace qor::tools {

namespace {

// The scripts' `<`: smaller by more than the comparison tolerance.
bool Smaller(float a, float b) { return static_cast<double>(a) < static_cast<double>(b) - 1e-5; }

// Signed ints, so that channel differences can go below zero before they are squared.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Undoes ColourValue: red is the low byte, blue the third, and higher bits are dropped.
Rgb Channels(uint32_t value)
{
    return {static_cast<int>(value & 255), static_cast<int>((value >> 8) & 255), static_cast<int>((value >> 16) & 255)};
}

// As point_distance_3d gives it, in single precision.
float Distance(const Rgb& a, const Rgb& b)
{
    const float dr = static_cast<float>(a.r - b.r), dg = static_cast<float>(a.g - b.g),
                db = static_cast<float>(a.b - b.b);
    return std::sqrt(dr * dr + dg * dg + db * db);
}

}  // namespace

// Tiles win over pixels, and -1 means not selected. With a single corner, the area runs from it to
// the page's right and bottom edges.
Area ImportArea(const ImportSelections& s, TileOrigin origin, int pageWidth, int pageHeight)
{
    int x0 = 0, y0 = 0, x1 = pageWidth, y1 = pageHeight;
    if (s.tile0 != -1) {
        const PagePoint a = origin(s.tile0);
        x0 = a.x, y0 = a.y;
        if (s.tile1 != -1 && s.tile1 != s.tile0) {
            const PagePoint b = origin(s.tile1);
            x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
            // Adding 8 takes in the whole of the farther tile: origins (16, 8) and (0, 24) give x
            // 0, y 8 and a size of 24 by 24.
            x1 = std::max(a.x, b.x) + 8, y1 = std::max(a.y, b.y) + 8;
        }
    } else if (s.pixelX0 != -1 && s.pixelY0 != -1) {
        x0 = s.pixelX0, y0 = s.pixelY0;
        // The far pixel corner is exclusive, so corners that share a column or a row would span
        // nothing; they count as a single corner instead.
        if (s.pixelX1 != -1 && s.pixelY1 != -1 && s.pixelX1 != s.pixelX0 && s.pixelY1 != s.pixelY0) {
            x0 = std::min(s.pixelX0, s.pixelX1), y0 = std::min(s.pixelY0, s.pixelY1);
            x1 = std::max(s.pixelX0, s.pixelX1), y1 = std::max(s.pixelY0, s.pixelY1);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Fitting only shrinks and keeps the proportions by using the smaller factor: 256 by 64 in a 128
// by 128 area becomes 128 by 32. Without fitting, the same picture is limited to 128 by 64 and is
// not marked as scaled.
FittedSize FitSize(int width, int height, const Area& area, bool fit)
{
    FittedSize size{width, height, false};
    if (fit) {
        double sx = 1.0, sy = 1.0;
        if (width > area.aw) {
            sx = static_cast<double>(area.aw) / width;
            size.scaled = true;
        }
        if (height > area.ah) {
            sy = static_cast<double>(area.ah) / height;
            size.scaled = true;
        }
        const double scale = std::min(sx, sy);
        size.width = static_cast<int>(std::floor(width * scale));
        size.height = static_cast<int>(std::floor(height * scale));
    }
    // The floor above can reach 0 for a very thin picture, so the lower limit of 1 is applied
    // last; it holds even for an area of size 0.
    size.width = std::max(std::min(size.width, area.aw), 1);
    size.height = std::max(std::min(size.height, area.ah), 1);
    return size;
}

// 9 gives 16, 16 stays 16; zero and negative values come back unchanged.
int RoundUp8(int value) { return value % 8 > 0 ? 8 * (value / 8 + 1) : value; }

// Halves go to the even step, so 12 (1.5 steps) and 20 (2.5 steps) both become 16. From 252 up the
// result would be 256, which does not fit a byte, hence the limit of 255. Applying it twice
// changes nothing more.
uint8_t Posterise(uint8_t value)
{
    const double step = std::nearbyint(value / 8.0);  // the default rounding: halves to even
    return static_cast<uint8_t>(std::min(step * 8.0, 255.0));
}

// Alpha is left alone, because the census still needs it to recognise transparent pixels.
void PosteriseAll(std::span<uint8_t> rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            rgba[i + c] = Posterise(rgba[i + c]);
}

uint32_t ColourValue(uint8_t r, uint8_t g, uint8_t b) { return r + 256u * g + 65536u * b; }

// Lists the distinct colours in order of first appearance, with counts. A fully transparent pixel
// is listed as black, while kept holds its stored colour; ReduceFew reads the listed one and
// Assign the stored one. With two or more colours both brightest and darkest get set, since any
// colour but black is nearer to white than black is, and the reverse.
Census TakeCensus(std::span<const uint8_t> rgba)
{
    Census census;
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    // The brightest starts as black and the darkest as white, each with its distance.
    float brightestDistance = Distance(black, white), darkestDistance = Distance(white, black);
    std::unordered_map<uint32_t, int> index;
    const size_t pixels = rgba.size() / 4;
    census.kept.reserve(pixels);
    census.position.reserve(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &rgba[i * 4];
        census.kept.push_back(ColourValue(p[0], p[1], p[2]));
        const uint32_t colour = p[3] == 0 ? 0 : census.kept.back();
        // The index offered is the list's size before the colour is appended below, so it is right
        // only while both happen for the same new colours.
        const auto [at, added] = index.try_emplace(colour, static_cast<int>(census.colours.size()));
        census.position.push_back(at->second);
        if (!added) {
            ++census.counts[static_cast<size_t>(at->second)];
            continue;
        }
        census.colours.push_back(colour);
        census.counts.push_back(1);
        const Rgb rgb = Channels(colour);
        if (Smaller(Distance(rgb, white), brightestDistance)) {
            brightestDistance = Distance(rgb, white);
            census.brightest = at->second;
        }
        if (Smaller(Distance(rgb, black), darkestDistance)) {
            darkestDistance = Distance(rgb, black);
            census.darkest = at->second;
        }
    }
    return census;
}

// Needs at most four listed colours for the values to stay within 0 to 3. Without a palette, a
// colour's value is its place in the list.
std::vector<uint8_t> ReduceFew(const Census& census, const std::optional<std::array<uint32_t, 4>>& palette)
{
    std::vector<uint8_t> valueOf(census.colours.size());
    for (size_t k = 0; k < valueOf.size(); ++k)
        valueOf[k] = static_cast<uint8_t>(k);
    if (palette) {
        bool allShown = true;
        for (size_t k = 0; k < census.colours.size() && allShown; ++k) {
            const auto entry = std::find(palette->begin(), palette->end(), census.colours[k]);
            allShown = entry != palette->end();
            if (allShown)
                valueOf[k] = static_cast<uint8_t>(entry - palette->begin());
        }
        // One colour missing from the palette discards the matches already made; mixing palette
        // entries with list places could give two colours the same value.
        if (!allShown)
            for (size_t k = 0; k < valueOf.size(); ++k)
                valueOf[k] = static_cast<uint8_t>(k);
    }
    std::vector<uint8_t> values;
    values.reserve(census.position.size());
    for (int position : census.position)
        values.push_back(valueOf[static_cast<size_t>(position)]);
    return values;
}

namespace {

// The list colour (not the darkest or brightest) with the highest remaining count, earliest on ties.
int TakeFrequent(const Census& census, std::vector<int>& remaining)
{
    int best = -1;
    for (size_t k = 0; k < remaining.size(); ++k) {
        const int at = static_cast<int>(k);
        if (at == census.darkest || at == census.brightest)
            continue;
        if (best < 0 || remaining[k] > remaining[static_cast<size_t>(best)])
            best = at;
    }
    // Zeroing the count lets the next call choose another colour; -1 means that there was none to
    // choose.
    if (best >= 0)
        remaining[static_cast<size_t>(best)] = 0;
    return best;
}

using Centroids = std::array<std::optional<Rgb>, 4>;

std::vector<uint8_t> Assign(const Census& census, const Centroids& centroids)
{
    // About 443.4, more than the 441.7 between black and white, so the first centroid present is
    // always taken and later ones must be strictly nearer. Equal distances therefore go to the
    // lower cluster.
    const float farthest = Distance({0, 0, 0}, {256, 256, 256});
    std::vector<uint8_t> values;
    values.reserve(census.kept.size());
    for (uint32_t kept : census.kept) {
        const Rgb colour = Channels(kept);
        float best = farthest;
        uint8_t cluster = 0;
        for (size_t k = 0; k < centroids.size(); ++k) {
            if (!centroids[k])
                continue;
            const float d = Distance(colour, *centroids[k]);
            if (Smaller(d, best)) {
                best = d;
                cluster = static_cast<uint8_t>(k);
            }
        }
        values.push_back(cluster);
    }
    return values;
}

}  // namespace

// One round of k-means with four clusters: seed, assign, average, assign again. Clusters 0 and 3
// start from the darkest and brightest colours. It reads both through their list places, so the
// census must hold at least two colours.
std::vector<uint8_t> Cluster4(const Census& census)
{
    std::vector<int> remaining = census.counts;
    // The braces evaluate left to right, so the more frequent colour comes first.
    const int picks[2] = {TakeFrequent(census, remaining), TakeFrequent(census, remaining)};
    const Rgb darkest = Channels(census.colours[static_cast<size_t>(census.darkest)]);
    const Rgb brightest = Channels(census.colours[static_cast<size_t>(census.brightest)]);
    Centroids centroids{darkest, std::nullopt, std::nullopt, brightest};
    int nextPick = 0;
    // The guides are one and two thirds of brightest minus darkest per channel, 80 and 160 for 240
    // and 0. The listed colour nearest to the guide becomes the seed; if none is nearer than the
    // darkest, the next frequent colour steps in.
    for (int g = 1; g <= 2; ++g) {
        const auto guideChannel
            = [g](int high, int low) { return static_cast<int>(std::floor(g * ((high - low) / 3.0))); };
        const Rgb guide{guideChannel(brightest.r, darkest.r), guideChannel(brightest.g, darkest.g),
            guideChannel(brightest.b, darkest.b)};
        Rgb centroid = darkest;
        bool replaced = false;
        for (uint32_t colour : census.colours) {
            if (Smaller(Distance(Channels(colour), guide), Distance(centroid, guide))) {
                centroid = Channels(colour);
                replaced = true;
            }
        }
        if (!replaced && nextPick < 2 && picks[nextPick] >= 0)
            centroid = Channels(census.colours[static_cast<size_t>(picks[nextPick++])]);
        centroids[static_cast<size_t>(g)] = centroid;
    }
    const std::vector<uint8_t> first = Assign(census, centroids);
    Centroids updated;
    for (size_t k = 0; k < 4; ++k) {
        long long sum[3] = {0, 0, 0}, count = 0;
        for (size_t i = 0; i < first.size(); ++i) {
            if (first[i] != k)
                continue;
            const Rgb c = Channels(census.kept[i]);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++count;
        }
        // An empty cluster has no mean, so it stays unset and the second assignment passes over
        // it. Means drop the fraction: 8, 8 and 16 give 10.
        if (count > 0)
            updated[k] = Rgb{
                static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)};
    }
    return Assign(census, updated);
}

void ReduceToGreys(
    std::span<uint8_t> rgba, const std::array<uint8_t, 4>& greys, const std::optional<std::array<uint32_t, 4>>& palette)
{
    PosteriseAll(rgba);
    const Census census = TakeCensus(rgba);
    if (census.colours.empty())
        return;
    // The palette's colours as the posterised picture shows them, so a copy in its colours comes back.
    std::optional<std::array<uint32_t, 4>> shown;
    // Palette colours must go through the same rounding, as ReduceFew looks for exact matches: a
    // channel of 100 is 96 in the picture by now.
    if (palette) {
        shown.emplace();
        for (size_t j = 0; j < 4; ++j) {
            const Rgb c = Channels((*palette)[j]);
            (*shown)[j] = ColourValue(Posterise(static_cast<uint8_t>(c.r)), Posterise(static_cast<uint8_t>(c.g)),
                Posterise(static_cast<uint8_t>(c.b)));
        }
    }
    // The palette plays no part above four colours.
    const std::vector<uint8_t> values = census.colours.size() <= 4 ? ReduceFew(census, shown) : Cluster4(census);
    for (size_t i = 0; i < values.size(); ++i) {
        uint8_t* pixel = &rgba[i * 4];
        pixel[0] = pixel[1] = pixel[2] = greys[values[i]];
        // The result is opaque throughout, including pixels that came in transparent.
        pixel[3] = 255;
    }
}

}  // namespace qor::tools
