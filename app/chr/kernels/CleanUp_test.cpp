// The clean-up operations on pages, nametables and sprite lists built by hand.

#include "chr/kernels/CleanUp.h"

#include <gtest/gtest.h>

#include "chr/kernels/WorkingPageFixtures.h"

#include <vector>

namespace {

using namespace qor::chr;
using namespace qor::fixtures;
using Bytes = std::vector<uint8_t>;

// Two pages whose tile t carries the mark t + 1 (page 0) or t + 257 (page 1) in its first two pixels,
// so every tile differs; four
// nametables of tile 0 and 64 hidden sprites.
struct Doc {
    Bytes page0 = BlankWorkingPage(), page1 = BlankWorkingPage();
    Bytes nam = Bytes(4096, 0);
    // 0xFF puts Y at 255, past the limit of 240, so every sprite starts hidden.
    Bytes oam = Bytes(256, 0xFF);
    Doc()
    {
        for (int t = 0; t < 256; ++t) {
            Mark(page0, t, t + 1);
            Mark(page1, t, t + 257);
        }
    }
    // Splits the mark over two pixels because a pixel byte ends at 255: 264, the mark of tile 7 on
    // page 1, is stored as 8 and 1.
    static void Mark(Bytes& page, int tile, int mark)
    {
        SetWorkingPixel(page, tile, 0, 0, static_cast<uint8_t>(mark & 0xFF));
        SetWorkingPixel(page, tile, 1, 0, static_cast<uint8_t>(mark >> 8));
    }
    // Reads the first byte of the tile's first two pixels, 4 bytes apart, and joins them again.
    // The constructor's marks run from 1 to 512, so 0 stands for a blank tile.
    static int MarkOf(const Bytes& page, int tile)
    {
        const size_t at = static_cast<size_t>((tile % 16) * 32 + (tile / 16) * 4096);
        return page[at] | (page[at + 4] << 8);
    }
    // Sets Y and the tile byte; the attribute and X bytes keep their 0xFF.
    void Sprite(int s, int y, int tile)
    {
        oam[static_cast<size_t>(4 * s)] = static_cast<uint8_t>(y);
        oam[static_cast<size_t>(4 * s + 1)] = static_cast<uint8_t>(tile);
    }
    CleanDocument View() { return {page0, page1, nam, oam}; }
};

// Ticks both kinds and leaves the other defaults: all nametables, 8x8, and background and sprites
// both on page 0.
CleanSettings Both(int pages = 0)
{
    CleanSettings s;
    s.pages = pages;
    s.background = s.sprites = true;
    return s;
}

std::vector<int> BlankTiles(const Bytes& page)
{
    std::vector<int> tiles;
    for (int t = 0; t < 256; ++t) {
        if (Doc::MarkOf(page, t) == 0)
            tiles.push_back(t);
    }
    return tiles;
}

// Both ends are included. The extra list goes behind the range, so nested calls build a list with
// gaps.
std::vector<int> Range(int from, int to, std::vector<int> more = {})
{
    std::vector<int> r;
    for (int t = from; t <= to; ++t)
        r.push_back(t);
    r.insert(r.end(), more.begin(), more.end());
    return r;
}

TEST(SortUsedTiles, PacksUsedTilesAndRewritesTheirReferences)
{
    for (const bool drop : {true, false}) {
        Doc d;
        // Together with tile 0 in the remaining cells, tiles 5, 9 and 200 are used, so they end up
        // in slots 0 to 3 in that order.
        d.nam[5] = 5;
        d.nam[1024 + 7] = 9;
        d.Sprite(0, 10, 200);
        d.nam[1000] = 77;  // an attribute byte never counts or changes
        CleanSettings s = Both();
        s.dropUnused = drop;
        SortUsedTiles(d.View(), s);
        EXPECT_EQ(Doc::MarkOf(d.page0, 0), 1);
        EXPECT_EQ(Doc::MarkOf(d.page0, 1), 6);
        EXPECT_EQ(Doc::MarkOf(d.page0, 2), 10);
        EXPECT_EQ(Doc::MarkOf(d.page0, 3), 201);
        EXPECT_EQ(d.nam[5], 1);
        EXPECT_EQ(d.nam[1024 + 7], 2);
        EXPECT_EQ(d.nam[0], 0);
        EXPECT_EQ(d.nam[1000], 77);
        EXPECT_EQ(d.oam[1], 3);
        EXPECT_EQ(d.oam[0], 10);
        if (drop) {
            EXPECT_EQ(BlankTiles(d.page0), Range(4, 255));
        } else {
            // The other tiles in order behind them: 1-4, 6-8, 10-199, 201-255.
            std::vector<int> rest = Range(1, 4, Range(6, 8, Range(10, 199, Range(201, 255))));
            // The four used tiles come first, so the k-th unused one sits in slot k + 4 and still
            // bears its old number plus 1.
            for (size_t k = 0; k < rest.size(); ++k)
                EXPECT_EQ(Doc::MarkOf(d.page0, static_cast<int>(k) + 4), rest[k] + 1);
        }
        EXPECT_EQ(Doc::MarkOf(d.page1, 7), 264);  // page 1 untouched
    }
}

TEST(SortUsedTiles, PairsOnPageOneMoveTogether)
{
    Doc d;
    // Fills the attribute bytes with 10 too, so the check on byte 1023 shows that they are not
    // renumbered with the cells.
    d.nam.assign(4096, 10);
    for (int at = 0; at < 4; ++at)
        d.nam[static_cast<size_t>(at * 1024 + 1)] = 11;
    // Odd bytes put both visible sprites on page 1: 11 uses tiles 10 and 11, 5 uses tiles 4 and 5.
    // Pair 4 goes to slots 0 and 1 and pair 10 to 2 and 3, so byte 5 becomes 1 and 11 becomes 3.
    d.Sprite(0, 20, 11);
    d.Sprite(1, 20, 5);
    d.Sprite(2, 250, 5);  // hidden: keeps its byte
    CleanSettings s = Both(1);
    s.pairs = true;
    s.backgroundPage = 1;
    // Set to page 0 on purpose: in 8x16 the sprite byte decides the page, and the sprites must
    // still follow on page 1.
    s.spritePage = 0;
    SortUsedTiles(d.View(), s);
    EXPECT_EQ(Doc::MarkOf(d.page1, 0), 261);
    EXPECT_EQ(Doc::MarkOf(d.page1, 1), 262);
    EXPECT_EQ(Doc::MarkOf(d.page1, 2), 267);
    EXPECT_EQ(Doc::MarkOf(d.page1, 3), 268);
    EXPECT_EQ(d.oam[1], 3);
    EXPECT_EQ(d.oam[5], 1);
    EXPECT_EQ(d.oam[9], 5);
    EXPECT_EQ(d.nam[0], 2);
    EXPECT_EQ(d.nam[1], 3);
    EXPECT_EQ(d.nam[1023], 10);  // attribute byte
}

TEST(ClearUnusedTiles, BlanksWhatNothingCountedUses)
{
    struct Case {
        const char* name;
        bool bg, spr, pairs;
        std::vector<int> blanked;
    };
    // The cells all show tile 0. In pairs its partner 1 is kept with it, and with neither kind
    // ticked even tile 0 is blanked.
    const std::vector<Case> cases = {
        {"background only tile 0", true, false, false, Range(1, 255)},
        {"pairs keep tile 1", true, false, true, Range(2, 255)},
        {"no check blanks all", false, false, false, Range(0, 255)},
    };
    for (const Case& c : cases) {
        Doc d;
        d.Sprite(0, 240, 9);  // hidden
        CleanSettings s;
        s.background = c.bg;
        s.sprites = c.spr;
        s.pairs = c.pairs;
        ClearUnusedTiles(d.View(), s);
        EXPECT_EQ(BlankTiles(d.page0), c.blanked) << c.name;
        EXPECT_EQ(d.nam, Bytes(4096, 0)) << c.name;
    }
}

TEST(ClearUnusedTiles, OnlyTheSelectionOnItsPage)
{
    Doc d;
    CleanSettings s = Both(2);
    // With no kind ticked every tile counts as unused, so the selection alone limits what is
    // blanked.
    s.background = false;
    s.sprites = false;
    s.selectedOnly = true;
    s.selection = true;
    // Right and bottom are exclusive, so the cells are columns 2 and 3 in rows 0 and 1: tiles 2,
    // 3, 16 + 2 and 16 + 3.
    s.selLeft = 2, s.selRight = 4, s.selUp = 0, s.selDown = 2;
    s.selectionPage = 0;
    ClearUnusedTiles(d.View(), s);
    EXPECT_EQ(BlankTiles(d.page0), (std::vector<int>{2, 3, 18, 19}));
    EXPECT_TRUE(BlankTiles(d.page1).empty());
}

TEST(ClearDupliTiles, DuplicatesPointAtTheirFirstCopy)
{
    Doc d;
    for (int t : {9, 200})
        Doc::Mark(d.page0, t, 6);  // the same as tile 5
    d.nam[3] = 9;
    // Cell 952 of the third nametable (3000 - 2048), still below the attributes at 960, so tables
    // after the first are covered.
    d.nam[3000] = 200;
    d.Sprite(0, 10, 200);
    ClearDupliTiles(d.View(), Both());
    EXPECT_EQ(BlankTiles(d.page0), (std::vector<int>{9, 200}));
    EXPECT_EQ(d.nam[3], 5);
    EXPECT_EQ(d.nam[3000], 5);
    EXPECT_EQ(d.oam[1], 5);

    Doc off;
    Doc::Mark(off.page0, 9, 6);
    off.Sprite(0, 10, 9);
    CleanSettings noSprites = Both();
    // With the sprites unticked their bytes stay, even though tile 9 repeats tile 5.
    noSprites.sprites = false;
    ClearDupliTiles(off.View(), noSprites);
    EXPECT_EQ(off.oam[1], 9);
}

TEST(ClearDupliTiles, AllAlikeGoToTileZero)
{
    Doc d;
    // A page of identical tiles has tile 0 as the first copy of all the others, so each counted
    // reference must end at 0.
    d.page0 = BlankWorkingPage();
    d.nam.assign(4096, 37);
    d.Sprite(0, 10, 99);
    ClearDupliTiles(d.View(), Both());
    for (int c = 0; c < 960; ++c)
        ASSERT_EQ(d.nam[static_cast<size_t>(c)], 0);
    EXPECT_EQ(d.nam[960], 37);
    EXPECT_EQ(d.oam[1], 0);
}

TEST(ClearDupliTiles, BackgroundOnTheOtherPageIsNotTouched)
{
    Doc d;
    Doc::Mark(d.page0, 9, 6);
    d.nam[3] = 9;
    CleanSettings s = Both(0);
    // The cell's 9 now means tile 9 of page 1. Page 0 still loses its duplicate, but the cell must
    // not follow it.
    s.backgroundPage = 1;
    ClearDupliTiles(d.View(), s);
    EXPECT_EQ(d.nam[3], 9);
    EXPECT_EQ(BlankTiles(d.page0), (std::vector<int>{9}));
}

TEST(ClearDupliTiles, PairsAcrossAndWithinPages)
{
    Doc d;
    // Pair 3 (page 1 tiles 2, 3) equals pair 0 (page 0 tiles 0, 1).
    Doc::Mark(d.page1, 2, 1);
    Doc::Mark(d.page1, 3, 2);
    // Pair 6 (page 0 tiles 6, 7) equals pair 2 (page 0 tiles 2, 3).
    Doc::Mark(d.page0, 6, 3);
    Doc::Mark(d.page0, 7, 4);
    d.nam[0] = 6;
    d.nam[1] = 7;
    // Byte 3 is odd and means tiles 2 and 3 of page 1. Their first copy is on page 0, so the byte
    // becomes 0 and the sprite changes page; byte 6 becomes 2 and stays on page 0.
    d.Sprite(0, 10, 3);
    d.Sprite(1, 10, 6);
    CleanSettings s = Both(2);
    s.pairs = true;
    ClearDupliTiles(d.View(), s);
    EXPECT_EQ(BlankTiles(d.page1), (std::vector<int>{2, 3}));
    EXPECT_EQ(BlankTiles(d.page0), (std::vector<int>{6, 7}));
    EXPECT_EQ(d.oam[1], 0);
    EXPECT_EQ(d.oam[5], 2);
    EXPECT_EQ(d.nam[0], 2);
    EXPECT_EQ(d.nam[1], 3);
}

TEST(ClearDupliTiles, APairTheBackgroundShowsStaysWhenItsFirstCopyIsOnTheOtherPage)
{
    Doc d;
    Doc::Mark(d.page1, 2, 1);
    Doc::Mark(d.page1, 3, 2);
    // The cell shows the second half of page 1's pair 2 and 3. A nametable byte cannot name the
    // copy on page 0, so blanking the pair would lose the picture.
    d.nam[0] = 3;
    CleanSettings s = Both(1);
    s.pairs = true;
    s.backgroundPage = 1;
    ClearDupliTiles(d.View(), s);
    EXPECT_TRUE(BlankTiles(d.page1).empty());
    EXPECT_EQ(d.nam[0], 3);
}

TEST(SortDupliTiles, EachKindGetsItsOwnCopies)
{
    Doc d;
    d.nam.assign(4096, 3);
    // The background uses tiles 3 and 7, copied to slots 0 and 1; the sprites use 7 and 9, copied
    // to 2 and 3. Tile 7 therefore appears twice, once for each kind.
    d.nam[10] = 7;
    d.Sprite(0, 10, 7);
    d.Sprite(1, 10, 9);
    d.Sprite(2, 245, 9);  // hidden sprites follow here
    const auto notes = SortDupliTiles(d.View(), Both());
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(Doc::MarkOf(d.page0, 0), 4);
    EXPECT_EQ(Doc::MarkOf(d.page0, 1), 8);
    EXPECT_EQ(Doc::MarkOf(d.page0, 2), 8);
    EXPECT_EQ(Doc::MarkOf(d.page0, 3), 10);
    EXPECT_EQ(BlankTiles(d.page0), Range(4, 255));
    EXPECT_EQ(d.nam[0], 0);
    EXPECT_EQ(d.nam[10], 1);
    EXPECT_EQ(d.nam[960], 3);
    EXPECT_EQ(d.oam[1], 2);
    EXPECT_EQ(d.oam[5], 3);
    EXPECT_EQ(d.oam[9], 3);
}

TEST(SortDupliTiles, LeavesAPageThatWouldOverflowOrEightBySixteen)
{
    Doc d;
    // The background needs all 256 tiles and the sprite one copy more. 257 do not fit, so the page
    // must stay as it is and one note is returned.
    for (int c = 0; c < 256; ++c)
        d.nam[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
    d.Sprite(0, 10, 1);
    const Doc before = d;
    EXPECT_EQ(SortDupliTiles(d.View(), Both()).size(), 1u);
    EXPECT_EQ(d.page0, before.page0);
    EXPECT_EQ(d.nam, before.nam);
    EXPECT_EQ(d.oam, before.oam);

    CleanSettings pairs = Both();
    // The same document in 8x16 must also give one note and an unchanged page.
    pairs.pairs = true;
    EXPECT_EQ(SortDupliTiles(d.View(), pairs).size(), 1u);
    EXPECT_EQ(d.page0, before.page0);
}

TEST(SortDupliTiles, KeptTilesGiveWayToCopies)
{
    Doc d;
    // The two copies of tile 0 take slots 0 and 1, which leaves 254 slots for 255 unused tiles.
    // Tile 1 is dropped, so tile 2 with mark 3 sits in slot 2 and the tiles up to 255 keep their
    // places.
    d.Sprite(0, 10, 0);  // tile 0 used by both kinds: one copy too many for the page
    CleanSettings s = Both();
    s.dropUnused = false;
    SortDupliTiles(d.View(), s);
    EXPECT_EQ(Doc::MarkOf(d.page0, 0), 1);
    EXPECT_EQ(Doc::MarkOf(d.page0, 1), 1);
    EXPECT_EQ(Doc::MarkOf(d.page0, 2), 3);  // tile 1 is the first that gave way
    EXPECT_EQ(Doc::MarkOf(d.page0, 255), 256);
    EXPECT_EQ(d.oam[1], 1);
}

}  // namespace
