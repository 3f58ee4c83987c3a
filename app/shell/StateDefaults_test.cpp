// The controller's state right after the start-up chain: the start values and constant tables, and
// the kinds the preferences file depends on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using StateDefaults = AppHarness;

TEST_F(StateDefaults, ScalarsStartWithTheirValues)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            const char* name;
            krl::Value expected;
        };
        const Case cases[] = {
            // false here; the preferences' default then is the number 0.
            {"blankonstartup", 0},
            {"showtooltips", true},
            {"currentmodule", 1},
            {"activetool", 6},
            {"temptool", 6},
            {"contextlayer", 0},
            {"wait", false},
            {"settingsformatversion", 8},
            {"mouseidlemaxtime", 400000},
            {"circleprecision", 64},
            // 0xFFFFFF here, then every step gives the active entry's raw colour, 0 at the start.
            {"truecolor", 0},
            // 41 here, then the empty project of the start-up sets the universal background.
            {"bgcolor", 15},
            {"emptytilenam", 255},
            {"ref_show", 0.3},
            {"tooltiptext", -1},
            {"stampVirtSurf", -1},
        };
        for (const Case& c : cases) {
            const krl::Value actual = Variable(c.name);
            EXPECT_EQ(actual.Raw().Kind(), c.expected.Raw().Kind()) << c.name;
            EXPECT_TRUE(actual == c.expected) << c.name << " is " << actual.Text();
        }
    }));
}

// The drawing colour is a colour code, a whole number as the brush takes it: what a script stored
// reads as the language's int conversion gives it.
TEST_F(StateDefaults, TheDrawingColourReadsAsAWholeNumber)
{
    ExpectCleanRun(RunInFrame([] {
        krl::variable_instance_set(krl::instance_find(qor::object::g, 0), "truecolor", 11842740.75);
        EXPECT_EQ(g.truecolor(), 11842740);
    }));
}

TEST_F(StateDefaults, SelectionsAndCoordinatesStartAsNone)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            const char* name;
            std::vector<double> elements;
        };
        const Case cases[] = {
            {"chrtileselection", {-1, -1}},
            {"chrpixelselection", {-1, -1, -1, -1}},
            {"namtileselection", {-1, -1, -1, -1}},
            {"namwritecursor", {-1, -1}},
            {"autotileplacercoords", {-1, -1}},
            {"selectedsprites", {}},
            {"stamptiles", {}},
            {"bitmasks", {128, 64, 32, 16, 8, 4, 2, 1}},
            {"invbitmasks", {127, 191, 223, 239, 247, 251, 253, 254}},
        };
        for (const Case& c : cases) {
            const krl::Value array = Variable(c.name);
            ASSERT_TRUE(krl::is_array(array)) << c.name;
            std::vector<double> elements;
            for (int i = 0; i < array.ArrayLength(); ++i)
                elements.push_back(array[i].Real());
            EXPECT_EQ(elements, c.elements) << c.name;
        }
    }));
}

TEST_F(StateDefaults, HexTextsCharactersAndTheEmptyTileTooltip)
{
    ExpectCleanRun(RunInFrame([] {
        const char digits[] = "0123456789ABCDEF";
        ASSERT_EQ(g.dectohexstr().ArrayLength(), 256);
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(g.dectohexstr(i).Text(), (std::string{digits[i / 16], digits[i % 16]})) << i;
        EXPECT_EQ(g.dectohexstr(171).Text(), "AB");
        EXPECT_EQ(g.dectohexstr(10).Text(), "0A");

        ASSERT_EQ(g.asciichars().ArrayLength(), 256);
        EXPECT_EQ(g.asciichars(65).Text(), "A");
        EXPECT_EQ(g.asciichars(32).Text(), " ");

        std::string noCharacters;
        for (int i = 0; i < 256; ++i)
            noCharacters += "\u25A0";
        EXPECT_EQ(g.tblchrs(), noCharacters);
        EXPECT_EQ(krl::string_length(g.tblchrs()).Int(), 256);

        EXPECT_EQ(g.TT_EMPTYTILEVAR(), g.TT_EMPTYTILEBASE() + "FF");
        EXPECT_EQ(g.TT_EMPTYTILEBASE().rfind("Set Empty Tile#\n", 0), 0u);
        EXPECT_EQ(g.TT_EMPTYTILEBASE().substr(g.TT_EMPTYTILEBASE().size() - 21), "Current empty tile: $");
    }));
}

TEST_F(StateDefaults, EightBySixteenOrderAndItsInverse)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            int index, tile, inverse;
        };
        for (const Case c :
            {Case{0, 0, 0}, Case{1, 2, 0}, Case{2, 4, 1}, Case{15, 30, 7}, Case{16, 1, 8}, Case{17, 3, 8},
                Case{32, 32, 32}, Case{33, 34, 32}, Case{64, 64, 64}, Case{254, 253, 239}, Case{255, 255, 239}}) {
            EXPECT_EQ(g.chr8x16tiles(c.index).Int(), c.tile) << c.index;
            EXPECT_EQ(g.chr8x16tilesinverse(c.index).Int(), c.inverse) << c.index;
        }
        // Both tiles of a sprite map back to the cell of its upper half.
        for (int cell = 0; cell < 256; ++cell) {
            const int upperCell = (cell / 16) % 2 == 0 ? cell : cell - 16;
            EXPECT_EQ(g.chr8x16tilesinverse(g.chr8x16tiles(cell).Int()).Int(), upperCell) << cell;
        }
    }));
}

TEST_F(StateDefaults, BlankTilesAreOpaqueBlackAndTracked)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            krl::Value buffer;
            size_t size;
        };
        for (const Case& c : {Case{g.blank8x8tile(), 256}, Case{g.blank8x16tile(), 512}}) {
            const std::vector<uint8_t> bytes = BufferBytes(c.buffer);
            ASSERT_EQ(bytes.size(), c.size);
            for (size_t i = 0; i < bytes.size(); ++i)
                EXPECT_EQ(bytes[i], i % 4 == 3 ? 255 : 0) << i;
        }
        const std::vector<krl::Value> tracked = ListEntries(g.buffers());
        // The blank tiles are the first buffers recorded; the document's follow.
        ASSERT_GE(tracked.size(), 2u);
        EXPECT_TRUE(tracked[0] == g.blank8x8tile());
        EXPECT_TRUE(tracked[1] == g.blank8x16tile());
        // Before the first draw the one surface recorded is the screen's.
        const std::vector<krl::Value> surfaces = ListEntries(g.surfaces());
        ASSERT_EQ(surfaces.size(), 1u);
        EXPECT_TRUE(surfaces[0] == g.virtualappsurf());
    }));
}

TEST_F(StateDefaults, InitialisersOfOtherPartsRanAtTheirPlaces)
{
    ExpectCleanRun(RunInFrame([] {
        ASSERT_EQ(g.usedsprites().ArrayLength(), 64);
        for (int i = 0; i < 64; ++i)
            EXPECT_TRUE(g.usedsprites(i) == 0) << i;
        // The active colour is the one selected palette entry.
        ASSERT_EQ(g.selectedcolindexes().ArrayLength(), 32);
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(g.selectedcolindexes(i).Truthy(), i == 0) << i;
        struct Case {
            int cell, attributeByte;
        };
        for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{31, 7}, Case{32, 0}, Case{128, 8}, Case{959, 63},
                 Case{960, 56}, Case{1023, 63}})
            EXPECT_EQ(g.attributelookup(c.cell).Int(), c.attributeByte) << c.cell;
    }));
}

}  // namespace
