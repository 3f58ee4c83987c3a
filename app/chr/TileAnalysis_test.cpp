// The tile-analysis scripts read g and the buffers and write their lists back; the uniqueness list
// from the working copies equals the one of the surface method (tiles copied off the page surfaces
// and read back) on seeded pages.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using TileAnalysis = AppHarness;

std::vector<int> Numbers(const krl::Value& list)
{
    std::vector<int> numbers;
    for (int at = 0; at < list.ArrayLength(); ++at)
        numbers.push_back(list[at].Int());
    return numbers;
}

// True when the harness's device rasterises draws (a GL device); the null device keeps the bytes
// given to surfaces and their clears but draws nothing.
bool DeviceDraws()
{
    return AppHarness::DrawnBytes(8, 8, [] { krl::draw_rectangle(0, 0, 8, 8, false); })[4 * (4 * 8 + 4) + 3] != 0;
}

// Pages 0 and 1 of tiles drawn from a pool of a few, so groups of equal tiles and pairs arise.
void SeedPages(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::vector<uint8_t>> pool(6, std::vector<uint8_t>(16));
    for (auto& tile : pool) {
        for (uint8_t& byte : tile)
            byte = static_cast<uint8_t>(random());
    }
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    for (int tile = 0; tile < 512; ++tile) {
        const std::vector<uint8_t>& from = pool[random() % pool.size()];
        for (int at = 0; at < 16; ++at)
            chr[tile * 16 + at] = from[static_cast<size_t>(at)];
    }
    krl::CallScript(PrerenderChr, 0);
    krl::CallScript(PrerenderChr, 1);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
}

// The surface method: each tile's (or pair's) block read back from its page surface, compared byte
// for byte, the lowest equal block named. The blocks are cut from one read-back of each page surface
// (the harness's null device keeps surface bytes but does not draw copies between surfaces), which
// gives the bytes each block's own copy and read-back would give.
std::vector<int> SurfaceMethod(bool pairs, int page)
{
    const int width = pairs ? 16 : 8;
    const std::vector<uint8_t> surfaces[] = {AppHarness::PagePictureBytes(g.chr0surf()),
        AppHarness::PagePictureBytes(g.chr1surf()), AppHarness::PagePictureBytes(g.chr2surf())};
    std::vector<std::vector<uint8_t>> blocks;
    for (int i = 0; i < 256; ++i) {
        const int top = pairs && i % 2 == 1 ? i - 1 : i;
        const std::vector<uint8_t>& source = surfaces[pairs ? i % 2 : page];
        std::vector<uint8_t> block;
        for (int y = 0; y < 8; ++y) {
            const size_t start = static_cast<size_t>((((top / 16) * 8 + y) * 128 + (top % 16) * 8) * 4);
            block.insert(block.end(), source.begin() + static_cast<long>(start),
                source.begin() + static_cast<long>(start) + width * 4);
        }
        blocks.push_back(block);
    }
    std::vector<int> list(256, -1);
    for (int i = 0; i < 256; ++i) {
        if (list[static_cast<size_t>(i)] != -1)
            continue;
        for (int j = i + 1; j < 256; ++j) {
            if (list[static_cast<size_t>(j)] == -1 && blocks[static_cast<size_t>(j)] == blocks[static_cast<size_t>(i)])
                list[static_cast<size_t>(j)] = i;
        }
    }
    return list;
}

TEST_F(TileAnalysis, UniqueTilesAsTheSurfaceMethodGivesThem)
{
    ExpectCleanRun(RunInFrame([] {
        for (const unsigned seed : {1u, 2u}) {
            SeedPages(seed);
            for (const int page : {0, 1}) {
                const std::vector<int> list = Numbers(krl::CallScript(GetUniqueCHRTiles, page));
                EXPECT_EQ(list, SurfaceMethod(false, page)) << seed << " " << page;
                EXPECT_LT(std::count(list.begin(), list.end(), -1), 10);
            }
            // 8x16 order: the sprite module with 8x16 sprites.
            g.set_spr8x16mode(1);
            g.set_currentmodule(2);
            ASSERT_TRUE(krl::CallScript(Get8x16CHR).Truthy());
            EXPECT_EQ(Numbers(krl::CallScript(GetUniqueCHRTiles, 7)), SurfaceMethod(true, 0)) << seed;
            g.set_spr8x16mode(0);
            g.set_currentmodule(1);
        }
    }));
}

TEST_F(TileAnalysis, ABogusPageHasNoDuplicatesAndIsLogged)
{
    ExpectCleanRun(RunInFrame([] {
        EXPECT_EQ(Numbers(krl::CallScript(GetUniqueCHRTiles, 5)), std::vector<int>(256, -1));
        EXPECT_EQ(krl::CallScript(CHRTileCompare, 3, 3, 5, 0).Real(), 0);
        EXPECT_EQ(krl::CallScript(CHRTileCompare, 3, 3, 0, 0).Real(), 64);
        EXPECT_EQ(krl::CallScript(CHRTileCompare, -1, 3, 0, 0).Real(), 0);
    }));
    EXPECT_NE(Output().find("error trying to get unique chr tiles from a bogus chrpage: , 5"), std::string::npos);
}

TEST_F(TileAnalysis, ComparisonsOfBuffersAndNametableCells)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value a = krl::CallScript(BufferCreate, 3, buffer_fixed, 1);
        const krl::Value b = krl::CallScript(BufferCreate, 3, buffer_fixed, 1);
        const krl::Value empty = krl::CallScript(BufferCreate, 0, buffer_grow, 1);
        EXPECT_TRUE(krl::CallScript(BufferCompare, a, b).Truthy());
        krl::bytes(b.Int())[2] = 1;
        EXPECT_FALSE(krl::CallScript(BufferCompare, a, b).Truthy());
        EXPECT_FALSE(krl::CallScript(BufferCompare, a, empty).Truthy());

        g.set_active_nam(3);
        krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
        nametables[3 * 1024 + 10] = 200;
        nametables[3 * 1024 + 11] = 201;
        nametables[3 * 1024 + 12] = 201;
        nametables[2 * 1024 + 10] = 202;
        nametables[2 * 1024 + 11] = 202;
        EXPECT_TRUE(krl::CallScript(GetTileUniqueness, 200).Truthy());
        EXPECT_FALSE(krl::CallScript(GetTileUniqueness, 201).Truthy());
        EXPECT_TRUE(krl::CallScript(GetTileUniqueness, 202).Truthy());
    }));
}

// A blank document: nametables 0, sprites hidden, pages blank.
void BlankDocument()
{
    for (const int buffer : {g.buffer_chr_nes(), g.buffer_nam_nes()}) {
        krl::BufferBytes bytes = krl::bytes(buffer);
        for (uint8_t& byte : bytes.Span(0, bytes.Size()))
            byte = 0;
    }
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (uint8_t& byte : oam.Span(0, oam.Size()))
        byte = 240;
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    g.set_bgbank(0);
    g.set_sprbank(0);
    g.set_spr8x16mode(0);
    g.set_active_chr(0);
}

TEST_F(TileAnalysis, FreeTilesAreStoredAndHandedOut)
{
    ExpectCleanRun(RunInFrame([] {
        BlankDocument();
        // Never built: no free tile.
        EXPECT_EQ(krl::CallScript(GetFreeCHRTile, false).Real(), 256);
        krl::CallScript(GetFreeCHRTiles, 0);
        EXPECT_EQ(g.chr0freetiles().ArrayLength(), 256);
        EXPECT_EQ(g.chr0freetiles(0).Real(), 0);
        EXPECT_EQ(g.chr0freetiles(1).Real(), 1);
        EXPECT_EQ(g.chr0emptytiles(0).Real(), 1);
        EXPECT_EQ(krl::CallScript(GetFreeCHRTile, false).Real(), 1);

        // bgbank true reads as page 1: page 0's background tile is free.
        g.set_value(QorController::Var::bgbank, true);
        krl::CallScript(GetFreeCHRTiles, 0);
        EXPECT_EQ(krl::CallScript(GetFreeCHRTile, false).Real(), 0);

        // 8x16 sprites: a pair whose bottom tile the background shows is not handed out.
        g.set_bgbank(0);
        g.set_spr8x16mode(1);
        krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
        for (uint8_t& byte : nametables.Span(0, nametables.Size()))
            byte = 1;
        krl::CallScript(GetFreeCHRTiles, 0);
        EXPECT_EQ(krl::CallScript(GetFreeCHRTile).Real(), 2);
        // The pair pass of page 2 fills page 2's lists.
        krl::CallScript(GetFreeCHRTiles, 2);
        EXPECT_EQ(g.chr2freetiles().ArrayLength(), 256);
        g.set_active_chr(2);
        g.set_spr8x16mode(0);
        EXPECT_EQ(krl::CallScript(GetFreeCHRTile, false).Real(), 256);
        // A page without lists stores nothing.
        krl::CallScript(GetFreeCHRTiles, 3);
    }));
}

TEST_F(TileAnalysis, TheFreeTileMarksCoverTheFreeCellsOfThePageOnShow)
{
    ExpectCleanRun(RunInFrame([] {
        BlankDocument();
        const bool draws = DeviceDraws();
        g.set_middle_area_x(100);
        g.set_workspace_y(50);
        const std::vector<uint8_t> bytes = DrawnBytes(512, 512, [] { krl::CallScript(DrawCHRFreeTiles); });
        EXPECT_EQ(krl::draw_get_alpha().Real(), 1);
        const auto alphaAt = [&](int x, int y) { return bytes[static_cast<size_t>((y * 512 + x) * 4 + 3)]; };
        // Tile 0 shows on the background; tiles 1 and 17 are free.
        if (draws) {
            EXPECT_EQ(alphaAt(100 + 8, 50 + 8), 0);
            EXPECT_NE(alphaAt(100 + 16 + 8, 50 + 8), 0);
            EXPECT_NE(alphaAt(100 + 16 + 8, 50 + 16 + 8), 0);
            EXPECT_EQ(alphaAt(100 - 4, 50 + 8), 0);
        }

        // Page 2 on show: its lists are rebuilt with those of pages 0 and 1.
        g.set_active_chr(2);
        krl::CallScript(DrawCHRFreeTiles);
        for (const krl::Value& list : {g.chr0freetiles(), g.chr1freetiles(), g.chr2freetiles()})
            EXPECT_EQ(list.ArrayLength(), 256);
    }));
}

TEST_F(TileAnalysis, UsageScansReadTheOptionsAndTheBuffers)
{
    ExpectCleanRun(RunInFrame([] {
        BlankDocument();
        krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
        nametables[2 * 1024 + 5] = 254;
        nametables[2 * 1024 + 960] = 99;
        g.set_active_nam(0);
        g.set_cleanproj(false);
        g.set_clean8x16(false);
        std::vector<int> used(256, 0);
        used[0] = 1;
        EXPECT_EQ(Numbers(krl::CallScript(GetUsedBgTiles)), used);
        g.set_cleanproj(true);
        g.set_clean8x16(true);
        used[1] = used[254] = used[255] = 1;
        EXPECT_EQ(Numbers(krl::CallScript(GetUsedBgTiles)), used);

        krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
        oam[0] = 239;
        oam[1] = 0xFF;
        std::vector<int> sprites(256, 0);
        EXPECT_EQ(Numbers(krl::CallScript(GetUsedSprTiles, 0)), sprites);
        EXPECT_EQ(Numbers(krl::CallScript(GetUsedSprTiles)), sprites);
        sprites[254] = sprites[255] = 1;
        EXPECT_EQ(Numbers(krl::CallScript(GetUsedSprTiles, 1)), sprites);
        sprites[254] = 0;
        EXPECT_EQ(Numbers(krl::CallScript(GetUsedSprIDs)), sprites);
    }));
}

}  // namespace
