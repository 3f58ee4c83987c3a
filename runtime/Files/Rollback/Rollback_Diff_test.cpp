// The sync-test report between two saved states of one room.

#include <gtest/gtest.h>

#include "Files/Rollback/Rollback_Diff.h"
#include "Files/Rollback/Rollback_World_test.h"
#include "Files/Value/ValueMakers_test.h"

namespace {
using namespace rollback_test;

// Fixture for the report: Save takes the bytes of the room as it stands, and Report compares two
// such byte vectors and hands back the lines between the fixed frame lines.
class RollbackDiffTest : public RollbackTest {
protected:
    // SaveState hands over two arrays that the caller owns, so both are freed here once the state
    // is copied; the ids are not needed for the report.
    std::vector<uint8_t> Save()
    {
        uint8_t* state = nullptr;
        uint8_t* ids = nullptr;
        int32_t length = 0;
        int32_t idsLength = 0;
        EXPECT_TRUE(Rollback_GetSessionListener()->SaveState(&state, &length, &ids, &idsLength));
        std::vector<uint8_t> bytes(state, state + length);
        delete[] state;
        delete[] ids;
        return bytes;
    }

    // The report's lines between its opening and byte-position lines and its closing line.
    std::vector<std::string> Report(const std::vector<uint8_t>& base, const std::vector<uint8_t>& rerun)
    {
        // Drops what loading and saving printed, so that the captured lines belong to this report
        // alone.
        consoles.Clear();
        RollbackVisitedSet visited;
        Rollback_DiffStates(visited, base.data(), static_cast<int32_t>(base.size()), rerun.data(),
            static_cast<int32_t>(rerun.size()));
        std::vector<std::string> lines = consoles.Debug();
        EXPECT_GE(lines.size(), 3u);
        // EXPECT_GE does not stop the function, and with fewer than three lines the iterators
        // begin() + 2 and end() - 1 below would cross.
        if (lines.size() < 3)
            return lines;
        EXPECT_EQ(lines.front(), "============= Diff =============\n");
        EXPECT_EQ(lines.back(), "=========== End Diff ===========\n");
        return {lines.begin() + 2, lines.end() - 1};
    }

    void SetObjectMember(CInstance* instance, const char* name, WZObjectBase* object)
    {
        RValue value;
        RValue::SetObject(&value, object);
        instance->AddValue(name, &value, 0);
    }
};

TEST_F(RollbackDiffTest, IdenticalStatesReportOnlyTheirCommonLength)
{
    ASSERT_TRUE(LoadListed({Managed("unit")}));
    Create(0, 1, 2)->AddReal("hp", 3, 0);
    const std::vector<uint8_t> state = Save();
    consoles.Clear();
    RollbackVisitedSet visited;
    Rollback_DiffStates(visited, state.data(), static_cast<int32_t>(state.size()), state.data(),
        static_cast<int32_t>(state.size()));
    // With no differing byte, the reported position equals the length of the state, and no field
    // lines follow.
    EXPECT_EQ(consoles.Debug(), (std::vector<std::string>{"============= Diff =============\n",
                                    "Diff at byte position " + std::to_string(state.size()) + "\n",
                                    "=========== End Diff ===========\n"}));
}

TEST_F(RollbackDiffTest, EachDifferenceNamesItsInstanceAndPath)
{
    ASSERT_TRUE(LoadListed({Managed("unit")}));
    CInstance* unit = Create(0, 1, 2);
    WZObjectBase* bag = Struct();
    // One struct under two names makes a shared reference, which the report follows through its
    // visited set.
    SetObjectMember(unit, "first", bag);
    SetObjectMember(unit, "second", bag);
    const RValue four = MakeArray({RValue(1.0), RValue(2.0), RValue(3.0), RValue(4.0)});
    unit->AddValue("list", &four, 0);
    unit->AddReal("mood", 3, 0);
    const std::vector<uint8_t> base = Save();

    unit->x = 5;
    const RValue five = MakeArray({RValue(1.0), RValue(2.0), RValue(3.0), RValue(4.0), RValue(5.0)});
    unit->AddValue("list", &five, 0);
    unit->AddString("mood", "sad", 0);
    // In the base, "second" leads to the struct already reached through "first" (seen: 1); here it
    // leads to a fresh one (seen: 0), so the graph differs although both structs are empty.
    SetObjectMember(unit, "second", Struct());
    const std::vector<uint8_t> rerun = Save();
    const std::vector<std::string> lines = Report(base, rerun);
    // The built-in x comes ahead of the variables. The list gives a single line with its lengths 4
    // and 5, and "mood" goes from kind 0, a real, to kind 1, a string.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Diff in state len: base: " + std::to_string(base.size()) + " rollback: "
                             + std::to_string(rerun.size()) + "\n",
                         "Instance 0 (unit) diff in i_x: 1.000000 5.000000\n",
                         "Instance 0 (unit) diff in graph structure: orig instance seen: 1 rollback instance seens: 0\n",
                         "Instance 0 (unit) diff in varMap.list array lengths: 4 5\n",
                         "Instance 0 (unit) diff in kind of rvalues of varMap.mood: 0 1\n",
                     }));
}

TEST_F(RollbackDiffTest, DifferentInstanceCountsCompareNoInstances)
{
    ASSERT_TRUE(LoadListed({Managed("unit")}));
    Create(0);
    const std::vector<uint8_t> base = Save();
    // The second instance changes both the length and the count. Its position 7, 7 must not show
    // up, because the count line ends the comparison of instances.
    Create(0, 7, 7);
    const std::vector<std::string> lines = Report(base, Save());
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 tests for a prefix, which leaves the two lengths open.
    EXPECT_EQ(lines[0].rfind("Diff in state len: base: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "Diff in number of instances: 1 != 2\n");
}

}  // namespace
