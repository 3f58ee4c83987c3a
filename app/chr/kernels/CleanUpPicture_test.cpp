// The clean-up keeps the picture: seeded documents with unused and repeated tiles, rendered before
// and after each operation from the working copies (the four nametables from the background page,
// every visible sprite from its page), must look the same.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "chr/kernels/CleanUp.h"
#include "chr/kernels/WorkingPageFixtures.h"

namespace {

using namespace qor::chr;
using Bytes = std::vector<uint8_t>;

// Motifs 0 to 23 pick their pixels from these shades through an index taken modulo 4.
const uint8_t GREYS[4] = {0, 50, 100, 180};

struct Seeded {
    Bytes page0 = qor::fixtures::BlankWorkingPage(), page1 = qor::fixtures::BlankWorkingPage();
    Bytes nam = Bytes(4096), oam = Bytes(256);
    // The same seed and pairs flag give the same document, because every byte comes from one
    // generator drawn in a fixed order. Adding or moving a draw changes all that follow it.
    explicit Seeded(unsigned seed, bool pairs)
    {
        std::mt19937 random(seed);
        // A few distinct tiles, copied around so that pages hold repeats, blanks and unused tiles.
        for (Bytes* page : {&page0, &page1}) {
            for (int t = 0; t < 256; ++t) {
                // 24 motifs for 256 tiles force repeats within each page. Motif 5 at x 1, y 2
                // gives (35 + 2 + 0) % 4 = 1, the shade 50; motif 0 is flat shade 0.
                const int motif = static_cast<int>(random() % 24);
                for (int y = 0; y < 8; ++y) {
                    for (int x = 0; x < 8; ++x)
                        qor::fixtures::SetWorkingPixel(
                            *page, t, x, y, GREYS[(motif * 7 + x * (motif % 3) + y * (motif % 5)) % 4]);
                }
            }
        }
        // Cells stay below 90, so the background leaves tiles 90 to 255 of its page unused. Bytes
        // 960 to 1023 of each table are attributes and may hold any value.
        for (size_t c = 0; c < nam.size(); ++c)
            nam[c] = static_cast<uint8_t>(c % 1024 < 960 ? random() % 90 : random());
        for (int s = 0; s < 64; ++s) {
            // About a third of the sprites get Y 245, which counts as hidden from 240 up; the
            // others stay at 229 or less.
            oam[static_cast<size_t>(4 * s)] = static_cast<uint8_t>(random() % 3 == 0 ? 245 : random() % 230);
            // In 8x16 the bytes 0 to 119 mix even and odd, so both pages are used. In 8x8 the
            // range 100 to 199 shares no number with the cells, and at most 90 + 64 = 154 separate
            // copies are needed, which fits a page.
            oam[static_cast<size_t>(4 * s + 1)] = static_cast<uint8_t>(pairs ? random() % 120 : 100 + random() % 100);
            oam[static_cast<size_t>(4 * s + 2)] = static_cast<uint8_t>(random());
            oam[static_cast<size_t>(4 * s + 3)] = static_cast<uint8_t>(random());
        }
    }
    // The spans refer to this object's vectors, so an operation changes the document in place and
    // the object must outlive the view.
    CleanDocument View() { return {page0, page1, nam, oam}; }
};

uint8_t Pixel(const Bytes& page, int tile, int x, int y)
{
    // Gives the first byte of the pixel. A tile is 32 bytes wide, a pixel row 512 and a row of
    // tiles 4096: tile 17 at x 3, y 2 lies at 32 + 4096 + 1024 + 12 = 5164.
    return page[static_cast<size_t>((tile % 16) * 32 + (tile / 16) * 4096 + y * 512 + x * 4)];
}

// The nametables' pixels and each visible sprite's pixels with its attributes and place.
Bytes Picture(const Seeded& d, const CleanSettings& s)
{
    Bytes picture;
    const Bytes& bg = s.backgroundPage == 0 ? d.page0 : d.page1;
    for (int n = 0; n < 4; ++n) {
        for (int c = 0; c < 960; ++c) {
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x)
                    picture.push_back(Pixel(bg, d.nam[static_cast<size_t>(n * 1024 + c)], x, y));
            }
        }
        // Attribute bytes go in raw, so a clean-up that changed one would fail the comparison.
        for (int a = 960; a < 1024; ++a)
            picture.push_back(d.nam[static_cast<size_t>(n * 1024 + a)]);
    }
    for (int sprite = 0; sprite < 64; ++sprite) {
        const uint8_t* entry = &d.oam[static_cast<size_t>(4 * sprite)];
        // The tile byte is left out because operations may renumber it; what it leads to is
        // compared through the pixels below.
        picture.insert(picture.end(), {entry[0], entry[2], entry[3]});
        if (entry[0] >= 240)
            continue;
        // In 8x16 bit 0 of the byte picks the page and the rest the upper tile: byte 11 shows
        // tiles 10 and 11 of page 1, whatever spritePage says.
        const int tile = s.pairs ? entry[1] & 0xFE : entry[1];
        const Bytes& page = s.pairs ? (entry[1] % 2 ? d.page1 : d.page0) : (s.spritePage == 0 ? d.page0 : d.page1);
        for (int part = 0; part < (s.pairs ? 2 : 1); ++part) {
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x)
                    picture.push_back(Pixel(page, tile + part, x, y));
            }
        }
    }
    return picture;
}

TEST(CleanUpPicture, EveryOperationKeepsWhatShows)
{
    using Operation = std::function<void(const CleanDocument&, const CleanSettings&)>;
    const std::vector<std::pair<const char*, Operation>> operations = {
        {"clear unused", ClearUnusedTiles},
        {"sort used", SortUsedTiles},
        {"keep unused",
            [](const CleanDocument& d, CleanSettings s) {
                // The settings come in by value, so this change does not reach the later
                // rendering.
                s.dropUnused = false;
                SortUsedTiles(d, s);
            }},
        {"clear duplicates", ClearDupliTiles},
        {"sort duplicates", [](const CleanDocument& d, const CleanSettings& s) { SortDupliTiles(d, s); }},
        {"defaults",
            [](const CleanDocument& d, const CleanSettings& s) {
                // The sort here works on a page that already has its unused tiles blanked, so the
                // two steps are checked in sequence.
                ClearUnusedTiles(d, s);
                SortUsedTiles(d, s);
            }},
    };
    for (const bool pairs : {false, true}) {
        for (const auto& banks : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
            for (unsigned seed = 1; seed <= 3; ++seed) {
                for (const auto& [name, operation] : operations) {
                    // Each operation starts from a fresh document, so a failure points to that
                    // operation alone.
                    Seeded d(seed, pairs);
                    CleanSettings s;
                    s.pages = 2;
                    s.background = s.sprites = true;
                    s.pairs = pairs;
                    s.backgroundPage = banks.first;
                    s.spritePage = banks.second;
                    // Rendered before the call, since the operation overwrites the same buffers;
                    // both renderings use the same settings.
                    const Bytes before = Picture(d, s);
                    operation(d.View(), s);
                    EXPECT_EQ(Picture(d, s), before)
                        << name << " pairs " << pairs << " banks " << banks.first << banks.second << " seed " << seed;
                }
            }
        }
    }
}

}  // namespace
