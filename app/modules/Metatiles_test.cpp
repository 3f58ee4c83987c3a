// The metatile module inside the editor: the set in use, its sprites, the commands and the module's
// screen, with the sprites' pixels read back.

#include <gtest/gtest.h>

#include <random>

#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Commands.h"
#include "document/Nes.h"
#include "harness/AppHarness.h"
#include "modules/ModuleScene_test.h"
#include "modules/Modules.h"
#include "modules/kernels/MetatileModel.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using modules_test::Bytes;

// The base SetUp runs before drawing is switched on; the tests below read pixels back, so they
// need a drawn run.
class MetatileModule : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

// Runs the code with the controller as self, as the module's scripts expect when the editor calls
// them.
void AsController(const std::function<void()>& code) { krl::With(qor::object::g, code); }

krl::Value SetInUse() { return g.assets_mtts()[g.active_mtt()]; }

// Copies the values out of the set, so a later command cannot change what a test has already read.
std::vector<double> DataInUse()
{
    const krl::Value data = SetInUse()[3];
    std::vector<double> out;
    for (int i = 0; i < data.ArrayLength(); ++i)
        out.push_back(data[i].Real());
    return out;
}

// Writes set 0 as a 2 x 2 set, while SetInUse reads the set at active_mtt, so the two agree only
// while set 0 is active. The sprites are left as they were until MttInit or one of the commands
// runs.
void UseData(const std::vector<double>& data)
{
    krl::Value array = krl::Value::Array();
    for (size_t i = 0; i < data.size(); ++i)
        array.SetAt(static_cast<int>(i), data[i]);
    krl::Value sets = g.assets_mtts();
    sets.SetAt(0, krl::Value::Array({"Default", 2, 2, array}));
    g.set_assets_mtts(sets);
}

// Lowers both flags, so that finding them raised afterwards proves the command did it.
void ClearFlags()
{
    g.set_save(false);
    g.set_qorunsaved(false);
}

// The sprite's 16 x 16 pixels, and what the tiles themselves draw there over the background.
Bytes SpritePixels(const krl::Value& sprite)
{
    // The sprite is drawn at the origin and its corner cut from the picture: row y starts at byte
    // y * WIDTH * 4 and gives 16 pixels of 4 bytes, so the 16 rows come to 1024 bytes.
    const Bytes all = modules_test::DrawnBy([&] { krl::draw_sprite(sprite, 0, 0, 0); });
    Bytes corner;
    for (int y = 0; y < 16; ++y)
        corner.insert(
            corner.end(), all.begin() + y * modules_test::WIDTH * 4, all.begin() + (y * modules_test::WIDTH + 16) * 4);
    return corner;
}

// Draws metatile `index` straight at the origin, without the shared surface MttInit cuts its
// sprites from. A wrong cell offset there therefore shows up as a difference from SpritePixels.
Bytes TilePixels(const std::vector<double>& data, int index)
{
    const Bytes all = modules_test::DrawnBy([&] {
        krl::CallScript(DrawBGColorRect, 0, 0, 16, 16, krl::Value());
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                // A 2 x 2 metatile takes 8 values, four tiles and then four sub-palettes; the cell
                // holds the positions of both in `data`.
                const qor::modules::MetatileCell cell = qor::modules::Cell(index, r, c, 2, 2);
                krl::CallScript(Draw_tile_pixels, g.bgbank(), data[static_cast<size_t>(cell.tile)], 8 * c, 8 * r,
                    data[static_cast<size_t>(cell.palette)], false, krl::Value());
            }
    });
    Bytes corner;
    for (int y = 0; y < 16; ++y)
        corner.insert(
            corner.end(), all.begin() + y * modules_test::WIDTH * 4, all.begin() + (y * modules_test::WIDTH + 16) * 4);
    return corner;
}

TEST_F(MetatileModule, TheStartUpSetIsEmptyAndClearAllRenamesIt)
{
    ExpectCleanRun(RunInFrame([] {
        AsController([] {
            EXPECT_EQ(SetInUse()[0].Text(), "Default");
            EXPECT_EQ(g.activemttsprs().ArrayLength(), 0);
            modules_test::Seed(79);
            // Sixteen values make two metatiles, so MttInit builds sprites and the count of 0
            // further down shows that clearing rebuilt them.
            UseData(std::vector<double>(16, 1));
            krl::CallScript(MttInit);
            ClearFlags();
            krl::CallScript(BtScrMttClear);
            EXPECT_EQ(SetInUse()[0].Text(), "Untitled");
            EXPECT_EQ(SetInUse()[1].Real(), 2);
            EXPECT_EQ(SetInUse()[2].Real(), 2);
            EXPECT_TRUE(DataInUse().empty());
            EXPECT_EQ(g.activemttsprs().ArrayLength(), 0);
            EXPECT_TRUE(g.save());
            EXPECT_TRUE(g.qorunsaved());
            // The flags go down again because the first clear raised them; the second one starts
            // from an empty set.
            ClearFlags();
            krl::CallScript(BtScrMttClear);
            EXPECT_TRUE(g.save()) << "an empty set still marks the project";
        });
    }));
}

TEST_F(MetatileModule, GenerateReadsTheActiveNametableOnlyAndRebuildsTheSprites)
{
    ExpectCleanRun(RunInFrame([] {
        AsController([] {
            modules_test::Seed(80);
            // A nametable other than 0, so that reading from the start of the buffer would give
            // the wrong blocks.
            g.set_active_nam(2);
            const Bytes all = AppHarness::BufferBytes(g.buffer_nam_nes());
            // The span points into `all`, which must stay alive until `expected` has been built.
            const std::span<const uint8_t> third(all.data() + 2 * qor::nes::NAMETABLE_BYTES, qor::nes::NAMETABLE_BYTES);
            std::vector<double> expected;
            // The expected data comes from the same kernel functions the command uses. What is
            // tested here is which nametable is read and how the result is stored, not the block
            // rules themselves.
            qor::modules::Generate(expected, qor::modules::Blocks(third, 2, 2));
            ClearFlags();
            krl::CallScript(BtScrMttGen);
            EXPECT_EQ(DataInUse(), expected);
            // These handles are kept across the second run, which must replace the sprites even
            // though the data stays the same.
            const krl::Value first = g.activemttsprs();
            ASSERT_EQ(first.ArrayLength(), static_cast<int>(expected.size() / 8));
            EXPECT_TRUE(g.save());
            EXPECT_TRUE(g.qorunsaved());

            ClearFlags();
            krl::CallScript(BtScrMttGen);
            EXPECT_EQ(DataInUse(), expected) << "a second run adds none";
            EXPECT_TRUE(g.save());
            EXPECT_EQ(g.activemttsprs().ArrayLength(), first.ArrayLength());
            for (int i = 0; i < first.ArrayLength(); ++i)
                EXPECT_FALSE(krl::sprite_exists(first[i]).Truthy()) << "the old sprites are deleted";
        });
    }));
}

TEST_F(MetatileModule, ClearSelectedRemovesTheFirstMetatile)
{
    ExpectCleanRun(RunInFrame([] {
        AsController([] {
            struct Case {
                std::vector<double> before, after;
            };
            // Metatile m holds four tiles of m + 1 and four zeros, so the three are told apart by
            // 1, 2 and 3. Removing the first takes 2 * 2 * 2 = 8 values, which leaves `bc`, the
            // list from its ninth value on.
            std::vector<double> abc;
            for (int m = 0; m < 3; ++m)
                for (int k = 0; k < 8; ++k)
                    abc.push_back(k < 4 ? m + 1 : 0);
            const std::vector<double> bc(abc.begin() + 8, abc.end());
            // Three metatiles, a single one, and an empty set, which must stay empty.
            const Case cases[] = {{abc, bc}, {std::vector<double>(abc.begin(), abc.begin() + 8), {}}, {{}, {}}};
            modules_test::Seed(83);
            for (const Case& k : cases) {
                UseData(k.before);
                // Starts from no selection, so the 0 checked below can only come from the command.
                g.set_selected_mtt(-1);
                krl::CallScript(BtScrMttClearSel);
                EXPECT_EQ(DataInUse(), k.after) << k.before.size();
                EXPECT_EQ(g.activemttsprs().ArrayLength(), static_cast<int>(k.after.size() / 8));
                EXPECT_EQ(g.selected_mtt(), 0);
            }
        });
    }));
}

TEST_F(MetatileModule, EachSpriteShowsItsOwnTilesFromTheBackgroundsPage)
{
    ExpectCleanRun(RunInFrame([] {
        AsController([] {
            modules_test::Seed(81);
            // Seventy metatiles, more than one row of the surface they are drawn in, with the flips
            // of bits 6 and 7, and a ragged tail.
            std::mt19937 random(84);
            std::vector<double> data;
            const double flips[] = {0, 1, 2, 3, 64, 128, 192};
            // At 16 pixels each, 64 metatiles fill a row of the 1024-pixel surface. Metatile 64
            // therefore opens the second row, and the last six test the row offset.
            for (int m = 0; m < 70; ++m) {
                for (int k = 0; k < 4; ++k)
                    data.push_back(random() % 256);
                for (int k = 0; k < 4; ++k)
                    data.push_back(flips[random() % 7]);
            }
            // Three extra values make 563, and 563 / 8 still gives 70 whole metatiles.
            data.insert(data.end(), {7, 7, 7});
            UseData(data);
            // The sprites hold pixels already rendered, so MttInit has to run again after the page
            // changes; the same data must then match the other page's tiles.
            for (const int bank : {0, 1}) {
                SCOPED_TRACE(bank);
                g.set_bgbank(bank);
                krl::CallScript(MttInit);
                const krl::Value sprites = g.activemttsprs();
                ASSERT_EQ(sprites.ArrayLength(), 70) << "whole metatiles only";
                for (int i = 0; i < 70; ++i) {
                    EXPECT_EQ(krl::sprite_get_width(sprites[i]).Real(), 16);
                    EXPECT_EQ(SpritePixels(sprites[i]), TilePixels(data, i)) << i;
                }
            }
            // Two different metatiles must look different, or the comparisons above could pass on
            // blank pictures.
            EXPECT_NE(SpritePixels(g.activemttsprs()[0]), SpritePixels(g.activemttsprs()[2]));
        });
    }));
}

TEST_F(MetatileModule, TheModuleShowsTheSetNameButtonsAndGrid)
{
    ExpectCleanRun(RunInFrame([] {
        AsController([] {
            modules_test::Seed(82);
            krl::CallScript(BtScrModuleMtt);
            EXPECT_EQ(g.selected_mtt(), -1);
            // Buttons are picked by the x of the right-hand column, which leaves out those placed
            // elsewhere, and their tops are taken relative to the workspace. They are sorted
            // because the order of instances is not what is tested.
            std::vector<double> tops;
            for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
                const krl::Value button = krl::instance_find(qor::object::obj_button, n);
                if (krl::Value(button.Member("x")).Real() == g.right_area_x())
                    tops.push_back(button.Member("y").Real() - g.workspace_y());
            }
            std::sort(tops.begin(), tops.end());
            // Three buttons, each 14 below the one before.
            EXPECT_EQ(tops, (std::vector<double>{0, 14, 28}));
            EXPECT_EQ(krl::instance_number(qor::object::obj_chr).Int(), 1);

            // The set needs metatiles before the grid can be compared, and Generate also builds
            // their sprites.
            krl::CallScript(BtScrMttGen);
            const krl::Value sprites = g.activemttsprs();
            // The grid starts 16 below the workspace top, under the label, and wraps at the canvas
            // width.
            const std::vector<qor::modules::GridPlace> places = qor::modules::GridPlaces(
                sprites.ArrayLength(), g.workspace_x(), g.workspace_y() + 16, g.canvaswid(), 2, 2);
            const Bytes drawn = modules_test::DrawnBy(ModuleMttDraw);
            const Bytes wanted = modules_test::DrawnBy([&] {
                krl::CallScript(PaletteDraw);
                for (size_t i = 0; i < places.size(); ++i)
                    krl::draw_sprite(sprites[static_cast<int>(i)], 0, places[i].x, places[i].y);
            });
            // Below the label row the module draws exactly the sprites at their places.
            const size_t from = static_cast<size_t>((krl::ToInt(g.workspace_y()) + 16) * modules_test::WIDTH * 4);
            EXPECT_TRUE(std::equal(
                drawn.begin() + static_cast<long>(from), drawn.end(), wanted.begin() + static_cast<long>(from)));

            // A selection is made, then the module is left and opened again: its init must drop
            // the selection back to -1.
            g.set_selected_mtt(0);
            krl::CallScript(BtScrModuleNam);
            krl::CallScript(BtScrModuleMtt);
            EXPECT_EQ(g.selected_mtt(), -1);
        });
    }));
}

}  // namespace
