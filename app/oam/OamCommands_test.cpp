// The sprite commands in the editor: which of them mark an edit and when, how the selection is
// replaced, and the sprite size with the register block.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "harness/AppHarness.h"
#include "oam/Oam.h"
#include "oam/kernels/OamFixtures.h"
#include "base/Controller.h"

namespace {

using qor::oam::test::Table;

// Runs the sprite commands inside the live editor and checks the marks they leave as well as their
// results. A test loads a table into the document's buffer, sets the selection, lowers the marks
// and calls a command; Edited and Untouched then read the marks back. The order matters, since
// marks left over from setting up would pass for the command's own. RunFrames spreads a test over
// several frames, one function a frame, for effects that are looked for only in the next frame.
// Its frame numbers start at 1, and its list must not be empty.
class OamCommands : public AppHarness {
protected:
    int RunFrames(const std::vector<std::function<void()>>& frames)
    {
        return Run([&](int frame) {
            frames[static_cast<size_t>(frame - 1)]();
            return frame < static_cast<int>(frames.size());
        });
    }
};

// Writes the bytes straight into the document's buffer and raises no marks itself, so a test can
// load a table before or after ClearMarks.
void Load(const Table& table)
{
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int i = 0; i < 256; ++i)
        oam[i] = table.bytes[static_cast<size_t>(i)];
}

std::vector<double> Selection()
{
    std::vector<double> entries;
    for (int i = 0; i < g.selectedsprites().ArrayLength(); ++i)
        entries.push_back(g.selectedsprites(i).Real());
    return entries;
}

// Leaves `oamchanged` alone, so a test that reads it sees whatever was there before.
void ClearMarks()
{
    g.set_save(false);
    g.set_qorunsaved(false);
    g.set_selectionchanged(false);
    for (int flag = 0; flag < 11; ++flag)
        g.set_surfneedsupdate(flag, false);
}

// The after-edit steps: every image, an undo step and the unsaved mark.
bool Edited() { return g.save() && g.qorunsaved() && g.surfneedsupdate(0).Truthy() && g.surfneedsupdate(10).Truthy(); }
// Not the opposite of Edited: a command that raised just some of the marks fails both, which is
// why the cases that expect no edit check the two.
bool Untouched() { return !g.save() && !g.qorunsaved() && !g.surfneedsupdate(3).Truthy(); }

TEST_F(OamCommands, FlipsAndOrderMarkAnEditOnlyWhenSomethingChanged)
{
    ExpectCleanRun(RunInFrame([] {
        Load(Table().Put(0, 10, 10).Put(1, 10, 20).Put(2, 10, 30));
        const struct {
            const char* name;
            ScriptFunction command;
            std::vector<double> selection;
            bool edited;
        } cases[] = {
            {"flip with nothing selected", BtScrFlipSpritesH, {}, false},
            {"group flip with nothing selected", BtScrFlipGroupV, {}, false},
            {"group flip", BtScrFlipGroupH, {0, 2}, true},
            {"up on the first entry", BtScrSprPriorityUp, {0}, false},
            {"down on the last entry", BtScrSprPriorityDown, {63}, false},
            {"up with nothing selected", BtScrSprPriorityUp, {}, false},
            {"front with nothing selected", BtScrSetSprFront, {}, true},
            {"back with nothing selected", BtScrSetSprBack, {}, true},
        };
        // The table is loaded once and the cases run on it in turn, so each starts from what the
        // earlier ones left. The X values read after the loop depend on that.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            krl::Value selection = krl::Value::Array();
            for (size_t i = 0; i < c.selection.size(); ++i)
                selection.SetAt(static_cast<int>(i), c.selection[i]);
            g.set_selectedsprites(selection);
            ClearMarks();
            krl::CallScript(c.command);
            EXPECT_EQ(Edited(), c.edited);
            if (!c.edited) {
                EXPECT_TRUE(Untouched());
            }
            // The edit is announced by the other marks; none of these commands may leave this one
            // raised.
            EXPECT_FALSE(g.oamchanged());
        }
        // The group flip mirrored X 10 and 30.
        EXPECT_EQ(krl::CallScript(SpriteGetX, 0).Real(), 30);
        EXPECT_EQ(krl::CallScript(SpriteGetX, 2).Real(), 10);
    }));
}

TEST_F(OamCommands, TheOrderCommandsSortTheSelectionAndFollowTheSprites)
{
    ExpectCleanRun(RunInFrame([] {
        Load(Table().Put(1, 'A', 0).Put(2, 'B', 0).Put(5, 'C', 0));
        // Given out of order on purpose: the command has to return the selection ascending.
        g.set_selectedsprites(krl::Value::Array({5, 2}));
        ClearMarks();
        krl::CallScript(BtScrSprPriorityUp);
        // Entries 2 and 5 each move up one place, to 1 and 4. B changes places with A, which drops
        // to entry 2, and C leaves entry 5 for 4.
        EXPECT_EQ(Selection(), (std::vector<double>{1, 4}));
        EXPECT_EQ(krl::CallScript(SpriteGetY, 1).Real(), 'B');
        EXPECT_EQ(krl::CallScript(SpriteGetY, 2).Real(), 'A');
        EXPECT_EQ(krl::CallScript(SpriteGetY, 4).Real(), 'C');
        EXPECT_TRUE(Edited());
    }));
}

TEST_F(OamCommands, SelectionsReplaceTheArrayAndMarkTheChange)
{
    ExpectCleanRun(RunInFrame([] {
        // Entry 9 shares sub-palette 1 with entry 3 but sits at Y 240, below the last line, so
        // neither the visible nor the same-palette selection may take it.
        Load(Table().Put(3, 100, 0, 0, 0x01).Put(7, 100, 8, 0, 0x02).Put(9, 240, 0, 0, 0x01));
        g.set_selectedsprites(krl::Value::Array({7}));
        ClearMarks();
        // With anything selected the command clears the selection; the second call, starting from
        // none, takes all 64 entries.
        krl::CallScript(BtScrSelectAllSprites);
        EXPECT_TRUE(Selection().empty());
        EXPECT_TRUE(g.selectionchanged());
        krl::CallScript(BtScrSelectAllSprites);
        EXPECT_EQ(Selection().size(), 64u);
        EXPECT_EQ(Selection()[63], 63);

        // The same visible set in another order: replaced in index order, no change marked.
        g.set_selectedsprites(krl::Value::Array({7, 3}));
        ClearMarks();
        krl::CallScript(BtScrSelectVisibleSprites);
        EXPECT_EQ(Selection(), (std::vector<double>{3, 7}));
        EXPECT_FALSE(g.selectionchanged());

        // No visible sprite of sub-palette 3: empty, and still marked.
        g.set_activecolindex(31);
        krl::CallScript(BtScrSelectSamePaletteSprites);
        EXPECT_TRUE(Selection().empty());
        EXPECT_TRUE(g.selectionchanged());
        // The buffer's position is left at the end of the 256 bytes.
        EXPECT_EQ(krl::buffer_tell(g.buffer_oam_nes()).Real(), 256);
        // Sprite colours start at 16, four to a sub-palette: (21 - 16) / 4 is 1, the sub-palette
        // of entry 3.
        g.set_activecolindex(17 + 4);
        krl::CallScript(BtScrSelectSamePaletteSprites);
        EXPECT_EQ(Selection(), (std::vector<double>{3}));

        // The touching group of the clicked sprite.
        g.set_spr8x16mode(false);
        g.set_sprtile(7);
        ClearMarks();
        krl::CallScript(SelectSpriteGroup);
        // The clicked sprite comes first and the ones found from it follow, so this selection is
        // not in index order. Entry 3 at X 0 and entry 7 at X 8 share a line and touch edge to
        // edge.
        EXPECT_EQ(Selection(), (std::vector<double>{7, 3}));
        EXPECT_TRUE(g.selectionchanged());
        EXPECT_FALSE(g.save());
    }));
}

TEST_F(OamCommands, TheSizeToggleMovesTheRegistersAndTakesASnapshotEachTime)
{
    // Declared outside the frames because they carry the starting values from the first frame to
    // the later ones.
    double levels = 0;
    std::vector<uint8_t> oam;
    const auto Levels = [] { return krl::ds_list_size(g.actionhistory()).Real(); };
    const auto SizeByte = [] { return static_cast<int>(krl::bytes(g.buffer_reg_nes())[11]); };
    const auto SizeBit = [] { return krl::ToInt(g.reg_ppuctrl()) & 0x20; };
    ExpectCleanRun(RunFrames({
        [&] {
            Load(Table().Put(0, 1, 2, 3, 4));
            oam = BufferBytes(g.buffer_oam_nes());
            levels = Levels();
            EXPECT_FALSE(g.spr8x16mode());
            EXPECT_EQ(SizeBit(), 0);
            g.set_surfneedsupdate(7, false);
            krl::CallScript(BtScrSprmodeToggle);
            EXPECT_TRUE(g.spr8x16mode());
            EXPECT_EQ(SizeByte(), 1);
            EXPECT_EQ(SizeBit(), 0x20);
            EXPECT_TRUE(g.surfneedsupdate(7).Truthy());
            EXPECT_TRUE(g.qorunsaved());
        },
        [&] {
            // The snapshot of the first toggle is counted here, a frame after the call, and the
            // second toggle's in the frame after this.
            EXPECT_EQ(Levels(), levels + 1);
            krl::CallScript(BtScrSprmodeToggle);
        },
        [&] {
            EXPECT_EQ(Levels(), levels + 2);
            EXPECT_FALSE(g.spr8x16mode());
            EXPECT_EQ(SizeByte(), 0);
            EXPECT_EQ(SizeBit(), 0);
            // Changing the size leaves the sprite table itself as it was.
            EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), oam);
            // The export popup's switch: the flag alone.
            g.set_save(false);
            krl::CallScript(BtSprSize);
            EXPECT_TRUE(g.spr8x16mode());
            // The mode is now on while the register byte and bit 0x20 still say 8x8, which shows
            // that this switch moves neither.
            EXPECT_EQ(SizeByte(), 0);
            EXPECT_EQ(SizeBit(), 0);
            EXPECT_FALSE(g.save());
        },
    }));
}

}  // namespace
