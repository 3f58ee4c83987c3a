// The undo history driven frame by frame: edits become one level each at the End Step, Undo and Redo
// restore whole levels there, and the history keeps at most 501 levels.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Files/Buffer/Buffer_Table.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

double Levels() { return krl::ds_list_size(g.actionhistory()).Real(); }

// An edit: one byte of nametable 0 and one of CHR page 0's working copy set to `mark`, then the
// request for a snapshot, as an editing tool ends.
void Edit(uint8_t mark)
{
    krl::bytes(g.buffer_nam_nes())[0] = mark;
    krl::bytes(g.buffer_chr0_rgba())[4] = mark;
    krl::CallScript(SaveTrue);
}

uint8_t NametableMark() { return krl::bytes(g.buffer_nam_nes())[0]; }

class History : public AppHarness {
protected:
    // Runs one callable per frame, from frame 1, and ends after the last.
    int RunFrames(const std::vector<std::function<void()>>& frames)
    {
        return Run([&](int frame) {
            frames[static_cast<size_t>(frame - 1)]();
            return frame < static_cast<int>(frames.size());
        });
    }
};

TEST_F(History, StartUpLeavesOneLevelAndNothingToUndoOrRedo)
{
    ExpectCleanRun(RunFrames({[] {
                                  EXPECT_EQ(Levels(), 1);
                                  EXPECT_EQ(g.historypos(), 0);
                                  EXPECT_FALSE(g.qorunsaved());
                                  krl::CallScript(Undo);
                                  krl::CallScript(Redo);
                                  EXPECT_EQ(g.historypos(), 0);
                                  EXPECT_FALSE(g.load());
                                  EXPECT_FALSE(g.qorunsaved());
                              },
        [] { EXPECT_EQ(Levels(), 1); }}));
}

TEST_F(History, UndoAndRedoRestoreWholeLevels)
{
    std::vector<uint8_t> level1;
    ExpectCleanRun(RunFrames({
        [] { Edit(1); },
        [&] {
            level1 = BufferBytes(g.buffer_chr0_rgba());
            Edit(2);
        },
        [] { Edit(3); },
        [] {
            EXPECT_EQ(Levels(), 4);
            EXPECT_EQ(g.historypos(), 3);
            krl::CallScript(Undo);
            krl::CallScript(Undo);
            EXPECT_EQ(g.historypos(), 1);
            EXPECT_TRUE(g.qorunsaved());
        },
        [&] {
            // Two Undos in one frame restored level 1 once.
            EXPECT_EQ(NametableMark(), 1);
            EXPECT_EQ(BufferBytes(g.buffer_chr0_rgba()), level1);
            krl::CallScript(Redo);
        },
        [] {
            EXPECT_EQ(NametableMark(), 2);
            EXPECT_EQ(g.historypos(), 2);
            Edit(9);
        },
        [] {
            // The new edit took level 3's place.
            EXPECT_EQ(Levels(), 4);
            EXPECT_EQ(g.historypos(), 3);
            EXPECT_EQ(krl::buffer_peek(krl::ds_list_find_value(g.history_nambuffer(), 3), 0, buffer_u8).Int(), 9);
            krl::CallScript(Undo);
        },
        [] { EXPECT_EQ(NametableMark(), 2); },
    }));
}

TEST_F(History, AnEditAndAnUndoInOneFrameTakeTheSnapshotOnly)
{
    ExpectCleanRun(RunFrames({[] { Edit(1); }, [] { Edit(2); },
        [] {
            Edit(3);
            krl::CallScript(Undo);
        },
        [] {
            // Level 2 was replaced by the new one; nothing restored.
            EXPECT_EQ(Levels(), 3);
            EXPECT_EQ(g.historypos(), 2);
            EXPECT_EQ(NametableMark(), 3);
            g.set_save(true);
            g.set_load(true);
        },
        [] {
            EXPECT_EQ(Levels(), 4);
            EXPECT_EQ(NametableMark(), 3);
        }}));
}

TEST_F(History, UndoAfterANewProjectBringsThePreviousDocumentBack)
{
    ExpectCleanRun(RunFrames({[] {
                                  g.set_projname("Before");
                                  Edit(5);
                              },
        [] { krl::CallScript(NewQOR, false); },
        [] {
            EXPECT_EQ(NametableMark(), 0);
            krl::CallScript(Undo);
        },
        [] {
            EXPECT_EQ(NametableMark(), 5);
            EXPECT_EQ(g.projname(), "Before");
        }}));
}

TEST_F(History, FiveHundredAndOneLevelsAtMostAndClearFreesThemAll)
{
    ExpectCleanRun(RunInFrame([] {
        int lastId = 0;
        int capacity = 0;
        const int before = Buffer_Count(&lastId, &capacity);
        // A level holds 10 buffers while nothing is selected and no stamp exists; when nothing
        // changed since the level before, 7 of them (the document copies) are that level's.
        constexpr int PER_LEVEL = 10;
        constexpr int OWN_PER_UNCHANGED_LEVEL = 3;
        for (int edit = 0; edit < 600; ++edit) {
            krl::CallScript(SaveState);
            if (edit == 499) {
                EXPECT_EQ(g.historypos(), 500);
            }
        }
        EXPECT_EQ(Levels(), 501);
        EXPECT_EQ(g.historypos(), 500);
        EXPECT_EQ(Buffer_Count(&lastId, &capacity), before + 500 * OWN_PER_UNCHANGED_LEVEL);
        krl::CallScript(ClearHistory);
        EXPECT_EQ(Levels(), 0);
        EXPECT_EQ(g.historypos(), -1);
        EXPECT_EQ(Buffer_Count(&lastId, &capacity), before - PER_LEVEL);
        krl::CallScript(SaveState);
        EXPECT_EQ(Levels(), 1);
        EXPECT_EQ(g.historypos(), 0);
    }));
}

// The entry of the history list at the level.
krl::Value EntryAt(double list, int level) { return krl::ds_list_find_value(list, level); }

TEST_F(History, UnchangedCopiesAreSharedUntilTheirLastLevelGoes)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(SaveState);
        krl::bytes(g.buffer_chr0_rgba())[4] = 9;
        krl::CallScript(SaveState);
        ASSERT_EQ(Levels(), 3);
        const double chr0 = g.history_chr0buffer();
        const double chr1 = g.history_chr1buffer();
        EXPECT_TRUE(EntryAt(chr0, 0) == EntryAt(chr0, 1)) << "no change: the level before's copy";
        EXPECT_FALSE(EntryAt(chr0, 1) == EntryAt(chr0, 2)) << "a changed page gets a copy of its own";
        EXPECT_EQ(krl::bytes(EntryAt(chr0, 2))[4], 9);
        EXPECT_EQ(krl::bytes(EntryAt(chr0, 1))[4], krl::bytes(EntryAt(chr0, 0))[4]);
        const krl::Value unchanged = EntryAt(chr1, 2);
        EXPECT_TRUE(unchanged == EntryAt(chr1, 0));

        // Levels go oldest first; the shared copy stays while a level holds it.
        krl::CallScript(DeleteHistory, 0);
        krl::CallScript(DeleteHistory, 0);
        EXPECT_TRUE(krl::buffer_exists(unchanged));
        EXPECT_TRUE(EntryAt(chr1, 0) == unchanged);
        krl::CallScript(DeleteHistory, 0);
        EXPECT_FALSE(krl::buffer_exists(unchanged));
    }));
}

TEST_F(History, UndoAcrossSharedCopiesRestoresEachLevel)
{
    ExpectCleanRun(RunFrames({[] { Edit(1); }, [] { krl::CallScript(SaveTrue); }, [] { Edit(2); },
        [] {
            ASSERT_EQ(Levels(), 4);
            krl::CallScript(Undo);
        },
        [] {
            EXPECT_EQ(NametableMark(), 1) << "the level that shares the copies of the one before";
            krl::CallScript(Undo);
        },
        [] {
            EXPECT_EQ(NametableMark(), 1);
            krl::CallScript(Undo);
        },
        [] { EXPECT_NE(NametableMark(), 1); }}));
}

}  // namespace
