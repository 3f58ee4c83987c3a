// The clean-up kernels against a step-by-step transcription of the surface method (a tile drawn per
// blanked or copied tile, the usage found by searching for each tile number, the references moved
// per duplicate), on seeded documents in 8x8 and 8x16 handling, wherever that method defines the
// result.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <vector>

#include "chr/kernels/CleanUp.h"
#include "chr/kernels/WorkingPageFixtures.h"

namespace {

using namespace qor::chr;
using Bytes = std::vector<uint8_t>;
using Table = std::array<int, 256>;

// Pages sit in an array so that the transcription can index them by page number. Copying a Doc
// copies all its bytes, which lets the kernel and the transcription start from equal but
// independent documents.
struct Doc {
    Bytes page[2] = {qor::fixtures::BlankWorkingPage(), qor::fixtures::BlankWorkingPage()};
    Bytes nam = Bytes(4096), oam = Bytes(256);
    CleanDocument View() { return {page[0], page[1], nam, oam}; }
};

Doc Seeded(unsigned seed, bool pairs)
{
    std::mt19937 random(seed);
    Doc d;
    for (Bytes& page : d.page) {
        for (int t = 0; t < 256; ++t) {
            // A tile is told apart by the grey of its diagonal alone. Twelve greys for 256 tiles
            // force repeats, and the 144 possible pairs of greys force repeats among the 256 pairs
            // of both pages too.
            const uint8_t grey = static_cast<uint8_t>((random() % 12) * 10);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x)
                    qor::fixtures::SetWorkingPixel(page, t, x, y, x == y ? grey : 0);
            }
        }
    }
    // The attribute bytes get values below 80 as well, so they look like tile numbers; code that
    // took them for cells would show up in the comparison.
    for (size_t c = 0; c < d.nam.size(); ++c)
        d.nam[c] = static_cast<uint8_t>(random() % 80);
    for (int s = 0; s < 64; ++s) {
        // About a quarter of the sprites are hidden at Y 250; the others stay below 200, well
        // under the limit of 240.
        d.oam[static_cast<size_t>(4 * s)] = static_cast<uint8_t>(random() % 4 == 0 ? 250 : random() % 200);
        // In 8x16 the bytes 0 to 159 are even and odd, so both pages are reached. In 8x8 the range
        // 120 to 219 keeps clear of the background's 0 to 79.
        d.oam[static_cast<size_t>(4 * s + 1)] = static_cast<uint8_t>(pairs ? random() % 160 : 120 + random() % 100);
    }
    return d;
}

// ---- The surface method, step by step ----

size_t At(int tile, int x, int y)
{
    // Byte offset of a pixel in a page 16 tiles wide: 4 bytes a pixel, 512 a pixel row, 4096 a row
    // of tiles.
    return static_cast<size_t>((tile % 16) * 32 + (tile / 16) * 4096 + y * 512 + x * 4);
}

// Copies all four bytes of each of the 64 pixels, so colour and opacity move together.
void DrawTile(const Bytes& from, int fromTile, Bytes& to, int toTile)
{
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            for (int b = 0; b < 4; ++b)
                to[At(toTile, x, y) + static_cast<size_t>(b)] = from[At(fromTile, x, y) + static_cast<size_t>(b)];
        }
    }
}

// A page of tiles in the colour of pixel value 0, opaque.
Bytes BlankPage() { return qor::fixtures::BlankWorkingPage(); }

// The nametables whose cells are counted and rewritten. Usage, reference lists and rewriting all
// take it from here, so a table that is not counted is not rewritten either.
std::vector<int> Scope(const CleanSettings& s)
{
    return s.allNametables ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{s.activeNametable};
}

Table UsedBg(const Doc& d, const CleanSettings& s)
{
    Table used{};
    for (int t = 0; t < 256; ++t) {
        for (int n : Scope(s)) {
            for (int k = 0; k < 960; ++k) {
                // One hit settles a table, hence the break. In pairs the partner is marked too: a
                // cell with 7 also marks 6, and one with 6 also marks 7, so a pair is used as a
                // whole.
                if (d.nam[static_cast<size_t>(n * 1024 + k)] == t) {
                    used[static_cast<size_t>(t)] = 1;
                    if (s.pairs)
                        used[static_cast<size_t>(t % 2 ? t - 1 : t + 1)] = 1;
                    break;
                }
            }
        }
    }
    return used;
}

// The page matters in 8x16 alone; in 8x8 the caller decides whether the sprites belong to the
// page.
Table UsedSpr(const Doc& d, bool pairs, int page)
{
    Table used{};
    for (int t = 0; t < 256; ++t) {
        for (int s = 0; s < 64; ++s) {
            const int b = d.oam[static_cast<size_t>(4 * s + 1)];
            // In 8x16 a match falls on the pair's even tile: byte 11 on page 1 matches t = 10 and
            // marks 10 and 11, and byte 4 on page 0 marks 4 and 5. As t is even there, t + 1 stays
            // within the table.
            const bool match = !pairs ? b == t : page == 0 ? (b == t && b % 2 == 0) : (b == t + 1 && b % 2 == 1);
            // Hidden sprites, with Y 240 or more, do not make a tile used.
            if (match && d.oam[static_cast<size_t>(4 * s)] < 240) {
                used[static_cast<size_t>(t)] = 1;
                if (pairs)
                    used[static_cast<size_t>(t + 1)] = 1;
                break;
            }
        }
    }
    return used;
}

bool Treats(const CleanSettings& s, int p) { return s.pages == p || s.pages == 2; }

// Collects the usage of the ticked kinds for each page and draws a blank tile over the rest. With
// neither kind ticked the table stays zero and the whole page is blanked. Nametables and OAM are
// left alone.
void SurfaceClearUnused(Doc& d, const CleanSettings& s)
{
    Bytes blank = BlankPage();
    for (int p = 0; p < 2; ++p) {
        Table u{};
        if (s.background && s.backgroundPage == p)
            u = UsedBg(d, s);
        // In 8x16 the sprite's own byte picks the page, so the sprites are looked up for both
        // pages and spritePage is ignored.
        if (s.sprites && (s.spritePage == p || s.pairs)) {
            const Table spr = UsedSpr(d, s.pairs, p);
            for (int t = 0; t < 256; ++t)
                u[static_cast<size_t>(t)] |= spr[static_cast<size_t>(t)];
        }
        if (!Treats(s, p))
            continue;
        for (int t = 0; t < 256; ++t) {
            if (u[static_cast<size_t>(t)] == 0)
                DrawTile(blank, 0, d.page[p], t);
        }
    }
}

// Draws the used tiles in ascending order onto blank canvases, noting each one's slot, then moves
// the references to those slots and finally replaces the pages. The source pages stay intact until
// the end, because the unused tiles are still read from them.
void SurfaceSortUsed(Doc& d, const CleanSettings& s)
{
    Bytes canvas[2] = {BlankPage(), BlankPage()};
    Table u[2] = {};
    const Table b = UsedBg(d, s);
    // Both kinds count as used here whatever their ticks say; the ticks decide below whose
    // references are rewritten.
    u[s.backgroundPage] = b;
    Table spr{};
    for (int q = 0; q < 64; ++q) {
        // This table is indexed by the raw OAM byte. In 8x16 it therefore still has to be turned
        // into a page and a pair: byte 11 becomes tiles 10 and 11 of page 1, byte 4 tiles 4 and 5
        // of page 0.
        if (d.oam[static_cast<size_t>(4 * q)] < 240)
            spr[d.oam[static_cast<size_t>(4 * q + 1)]] = 1;
    }
    if (s.pairs) {
        for (int t = 0; t < 256; ++t) {
            if (spr[static_cast<size_t>(t)] && t % 2)
                u[1][static_cast<size_t>(t - 1)] = u[1][static_cast<size_t>(t)] = 1;
            else if (spr[static_cast<size_t>(t)])
                u[0][static_cast<size_t>(t)] = u[0][static_cast<size_t>(t + 1)] = 1;
        }
    } else if (s.backgroundPage != s.spritePage) {
        u[s.spritePage] = spr;
    } else {
        for (int t = 0; t < 256; ++t)
            u[s.backgroundPage][static_cast<size_t>(t)] |= spr[static_cast<size_t>(t)];
    }
    // Reference lists before any rewriting.
    std::vector<std::array<std::vector<int>, 256>> lists;
    // One entry for each table in scope, by position in the scope and not by table number: with
    // table 2 alone, entry 0 holds its cells. setCells pairs the two the same way.
    for (int n : Scope(s)) {
        lists.emplace_back();
        for (int k = 0; k < 960; ++k)
            lists.back()[d.nam[static_cast<size_t>(n * 1024 + k)]].push_back(k);
    }
    std::array<std::vector<int>, 256> sprites;
    for (int q = 0; q < 64; ++q) {
        // Hidden sprites are not listed, so their tile bytes stay as they were.
        if (d.oam[static_cast<size_t>(4 * q)] < 240)
            sprites[d.oam[static_cast<size_t>(4 * q + 1)]].push_back(q);
    }
    Table slot[2] = {};
    int count[2] = {0, 0};
    // Slots are handed out in ascending order, so used tiles 0, 5, 9 and 200 go to 0, 1, 2 and 3.
    // In 8x16 both halves of a pair are marked, so a pair starts on an even slot and its halves
    // stay side by side.
    for (int t = 0; t < 256; ++t) {
        for (int p = 0; p < 2; ++p) {
            if (Treats(s, p) && u[p][static_cast<size_t>(t)]) {
                DrawTile(d.page[p], t, canvas[p], count[p]);
                slot[p][static_cast<size_t>(t)] = count[p]++;
            }
        }
    }
    const std::vector<int> scope = Scope(s);
    // Works from the lists of old numbers, so a cell that has already moved is not picked up again
    // under its new number.
    auto setCells = [&](int from, int to) {
        for (size_t n = 0; n < scope.size(); ++n) {
            for (int k : lists[n][static_cast<size_t>(from)])
                d.nam[static_cast<size_t>(scope[n] * 1024 + k)] = static_cast<uint8_t>(to);
        }
    };
    auto setSprites = [&](int from, int to) {
        for (int q : sprites[static_cast<size_t>(from)])
            d.oam[static_cast<size_t>(4 * q + 1)] = static_cast<uint8_t>(to);
    };
    if (!s.pairs) {
        for (int t = 0; t < 256; ++t) {
            // The page test matters: a page that is not treated has no slots assigned, and its
            // zeros would send every reference to tile 0.
            if (s.background && b[static_cast<size_t>(t)] && Treats(s, s.backgroundPage))
                setCells(t, slot[s.backgroundPage][static_cast<size_t>(t)]);
            if (s.sprites && spr[static_cast<size_t>(t)] && Treats(s, s.spritePage))
                setSprites(t, slot[s.spritePage][static_cast<size_t>(t)]);
        }
    } else {
        for (int t = 0; t < 256; t += 2) {
            // Cells name single tiles even in 8x16, so the two halves are moved separately to the
            // pair's slot and the one after it.
            if (s.background && b[static_cast<size_t>(t)] && Treats(s, s.backgroundPage)) {
                setCells(t, slot[s.backgroundPage][static_cast<size_t>(t)]);
                setCells(t + 1, slot[s.backgroundPage][static_cast<size_t>(t)] + 1);
            }
            if (s.sprites && spr[static_cast<size_t>(t)] && Treats(s, 0))
                setSprites(t, slot[0][static_cast<size_t>(t)]);
            // Adding 1 to the even slot keeps the byte odd, and with it the sprite on page 1: with
            // pair 10 in slot 2, byte 11 becomes 3.
            if (s.sprites && spr[static_cast<size_t>(t + 1)] && Treats(s, 1))
                setSprites(t + 1, slot[1][static_cast<size_t>(t)] + 1);
        }
    }
    for (int p = 0; p < 2; ++p) {
        if (!Treats(s, p))
            continue;
        if (!s.dropUnused) {
            int k = 255;
            // Going down from tile 255 and slot 255 together keeps the unused tiles in ascending
            // order. Used and unused make 256, so with 4 used tiles the rest fill slots 4 to 255
            // exactly.
            for (int t = 255; t >= 0; --t) {
                if (!u[p][static_cast<size_t>(t)])
                    DrawTile(d.page[p], t, canvas[p], k--);
            }
        }
        d.page[p] = canvas[p];
    }
}

// Tiles are equal when all four bytes of every pixel match.
bool SameTile(const Bytes& a, int ta, const Bytes& b, int tb)
{
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            for (int c = 0; c < 4; ++c) {
                if (a[At(ta, x, y) + static_cast<size_t>(c)] != b[At(tb, x, y) + static_cast<size_t>(c)])
                    return false;
            }
        }
    }
    return true;
}

// Gives for each entry the lowest identical one, or -1 when there is none below it. In pairs an
// entry is numbered like an OAM byte: 6 is tiles 6 and 7 of page 0, and 7 the same tiles of page
// 1. Pairs are then compared across both pages and the page argument is not used.
Table Unique(const Doc& d, int page, bool pairs)
{
    Table first;
    for (int i = 0; i < 256; ++i) {
        first[static_cast<size_t>(i)] = -1;
        for (int j = 0; j < i && first[static_cast<size_t>(i)] < 0; ++j) {
            const bool same = pairs ? SameTile(d.page[i % 2], i - i % 2, d.page[j % 2], j - j % 2)
                    && SameTile(d.page[i % 2], i - i % 2 + 1, d.page[j % 2], j - j % 2 + 1)
                                    : SameTile(d.page[page], i, d.page[page], j);
            // Taking over the match's own first copy makes sure that the target is an entry with
            // -1, which is not blanked itself.
            if (same)
                first[static_cast<size_t>(i)] = first[static_cast<size_t>(j)] < 0 ? j : first[static_cast<size_t>(j)];
        }
    }
    return first;
}

void SurfaceClearDupli(Doc& d, const CleanSettings& s)
{
    const Bytes blank = BlankPage();
    for (int p = 0; p < 2; ++p) {
        if (!Treats(s, p))
            continue;
        // Built anew for each page, so in pairs the pass over page 1 sees page 0 with its
        // duplicates already blanked.
        const Table l = Unique(d, p, s.pairs);
        for (int i = 0; i < 256; ++i) {
            // In pairs the table covers both pages; the entries whose parity belongs to the other
            // page are left to that page's pass.
            if (l[static_cast<size_t>(i)] == -1 || (s.pairs && i % 2 != p))
                continue;
            // Turns a pair's entry back into its even tile: entry 7 on page 1 gives tile 6.
            const int t = s.pairs ? i - p : i;
            DrawTile(blank, 0, d.page[p], t);
            if (s.pairs)
                DrawTile(blank, 0, d.page[p], t + 1);
            if (s.background && s.backgroundPage == p) {
                for (int n : Scope(s)) {
                    for (int k = 0; k < 960; ++k) {
                        uint8_t& b = d.nam[static_cast<size_t>(n * 1024 + k)];
                        if (!s.pairs && b == i)
                            b = static_cast<uint8_t>(l[static_cast<size_t>(i)]);
                        // A cell holds no page, so it can follow a pair only to a copy on the same
                        // page. Entry 6 with first copy 2 on page 0 turns 6 into 2 and 7 into 3.
                        if (s.pairs && l[static_cast<size_t>(i)] % 2 == p) {
                            if (b == t)
                                b = static_cast<uint8_t>(l[static_cast<size_t>(i)] - p);
                            if (b == t + 1)
                                b = static_cast<uint8_t>(l[static_cast<size_t>(i)] - p + 1);
                        }
                    }
                }
            }
            if (s.sprites && (s.spritePage == p || s.pairs)) {
                for (int q = 0; q < 64; ++q) {
                    // In pairs the entry is the OAM byte itself, so the new value may also move
                    // the sprite to the other page: 3 with first copy 0 becomes 0. Y is not looked
                    // at, so hidden sprites follow too.
                    if (d.oam[static_cast<size_t>(4 * q + 1)] == i)
                        d.oam[static_cast<size_t>(4 * q + 1)] = static_cast<uint8_t>(l[static_cast<size_t>(i)]);
                }
            }
        }
    }
}

// Compares whole buffers, so a stray write to an attribute byte or to another OAM byte fails as
// well.
void Expect(const Doc& a, const Doc& b, const std::string& what)
{
    EXPECT_EQ(a.page[0], b.page[0]) << what;
    EXPECT_EQ(a.page[1], b.page[1]) << what;
    EXPECT_EQ(a.nam, b.nam) << what;
    EXPECT_EQ(a.oam, b.oam) << what;
}

TEST(CleanUpTranscription, TheKernelsGiveTheSurfaceMethodsBytes)
{
    using Kernel = std::function<void(const CleanDocument&, const CleanSettings&)>;
    using Surface = std::function<void(Doc&, const CleanSettings&)>;
    // The flag is false for an operation whose 8x16 run must leave the background unticked; in 8x8
    // the background is ticked for every operation.
    struct Operation {
        const char* name;
        Kernel kernel;
        Surface surface;
        bool backgroundWithPairs;
    };
    const std::vector<Operation> operations = {
        {"clear unused", ClearUnusedTiles, SurfaceClearUnused, true},
        {"sort used", SortUsedTiles, SurfaceSortUsed, true},
        // A pair whose first copy lies on the other page has no background target in the surface
        // method, so the background stays out of that comparison.
        {"clear duplicates", ClearDupliTiles, SurfaceClearDupli, false},
    };
    for (const bool pairs : {false, true}) {
        for (int pages = 0; pages < 3; ++pages) {
            for (const auto& banks : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
                for (const bool drop : {true, false}) {
                    for (const Operation& op : operations) {
                        CleanSettings s;
                        s.pages = pages;
                        s.sprites = true;
                        s.background = !pairs || op.backgroundWithPairs;
                        s.pairs = pairs;
                        s.dropUnused = drop;
                        // Runs on page 1 alone also cover the single-nametable scope, with table 2
                        // active; the other runs use all four tables.
                        s.allNametables = pages != 1;
                        s.activeNametable = 2;
                        s.backgroundPage = banks.first;
                        s.spritePage = banks.second;
                        // The seed depends on pages and sprite page: pages 2 with banks 0 and 1
                        // gives 22. Banks 0, 0 and 1, 0 share a seed, so the same document is
                        // tried with its background on either page.
                        Doc kernel = Seeded(static_cast<unsigned>(pages * 10 + banks.second + 1), pairs);
                        // The copy has to be made before the kernel runs, because the kernel
                        // changes its document in place.
                        Doc surface = kernel;
                        op.kernel(kernel.View(), s);
                        op.surface(surface, s);
                        Expect(kernel, surface,
                            std::string(op.name) + (pairs ? " 8x16" : " 8x8") + " pages " + std::to_string(pages)
                                + " banks " + std::to_string(banks.first) + std::to_string(banks.second));
                    }
                }
            }
        }
    }
}

}  // namespace
