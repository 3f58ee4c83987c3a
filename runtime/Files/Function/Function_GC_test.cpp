// Collector built-ins: the settings they change and the statistics struct they build.

#include "Files/Function/Function_GC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/GCGeneration.h"
#include "Files/Base/GCState.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {
using namespace builtin_calls;

// The tests write straight into the global collector state, so the fixture saves it beforehand and
// puts it back afterwards. Of the generation records only number 2 is saved, the one the
// statistics test fills with its own numbers.
class GCBuiltinTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        // The skip returns before the base set-up and before anything is saved, which is why
        // TearDown has to ask about it.
        if (GC_StressBuild)
            GTEST_SKIP() << "the stress build's own collections change the statistics these tests read";
        ErrorRecorder::SetUp();
        // A copy of the whole state, so the automatic switch, the pending request, the target
        // generation and the frame number are all covered by one assignment.
        m_state = g_GC;
        m_record = {
            g_GCGenerations[2].objectsTouched, g_GCGenerations[2].objectsCollected, g_GCGenerations[2].traversalTime};
    }
    void TearDown() override
    {
        // googletest runs TearDown even when SetUp skipped the test. Nothing was saved in that
        // case, and restoring would overwrite the live collector state with default values.
        if (IsSkipped())
            return;
        g_GC = m_state;
        g_GCGenerations[2].objectsTouched = m_record.objectsTouched;
        g_GCGenerations[2].objectsCollected = m_record.objectsCollected;
        g_GCGenerations[2].traversalTime = m_record.traversalTime;
        ErrorRecorder::TearDown();
    }

    // The member of a statistics struct as a real; NaN when missing or not a real.
    static double Member(const RValue& stats, const char* name)
    {
        const RValue* member = stats.pObj->FindMember(name);
        // NaN compares unequal to every number, so a missing member fails an EXPECT_EQ even
        // against 0.
        return member != nullptr && member->Kind() == VALUE_REAL ? member->val : std::nan("");
    }

    // Gives the counts indexed by generation. A missing member or one that is not an array gives
    // an empty vector, which the size assertion in the test then catches.
    static std::vector<double> PerGeneration(const RValue& stats)
    {
        std::vector<double> counts;
        const RValue* member = stats.pObj->FindMember("num_objects_in_generation");
        if (member == nullptr || member->Kind() != VALUE_ARRAY)
            return counts;
        for (int i = 0; i < member->pRefArray->length; ++i)
            counts.push_back(member->pRefArray->items[i].val);
        return counts;
    }

private:
    GCState m_state;
    struct {
        uint32_t objectsTouched;
        uint32_t objectsCollected;
        int64_t traversalTime;
    } m_record{};
};

TEST_F(GCBuiltinTest, TargetFrameTimeIsNeverNegative)
{
    struct Case {
        RValue argument;
        int64_t stored;
    };
    // Covers a negative value, a positive one, zero, and a fraction below zero, which must also
    // end up as 0.
    const Case cases[] = {{RValue(-5.0), 0}, {RValue(250.0), 250}, {RValue(0.0), 0}, {RValue(-0.5), 0}};
    for (const Case& test : cases) {
        Call(F_GC_TargetFrameTime, {test.argument});
        // The getter is registered with one argument although it reads none, so the call passes a
        // dummy.
        const RValue read = Call(F_GC_GetTargetFrameTime, {RValue(0.0)});
        // Checked first, because v64 is only the right field to read for a 64-bit integer value.
        ASSERT_EQ(read.Kind(), VALUE_INT64);
        EXPECT_EQ(read.v64, test.stored) << test.argument.val;
    }
}

TEST_F(GCBuiltinTest, EnableSwitchesThePerFrameCollectionAndCollectAsksForGenerationThree)
{
    // Switches off with a boolean and on again with a real, so both argument kinds are exercised.
    Call(F_GC_Enable, {RValue(false)});
    EXPECT_EQ(RealOf(Call(F_GC_IsEnabled)), 0.0);
    EXPECT_FALSE(g_GC.automatic);
    Call(F_GC_Enable, {RValue(1.0)});
    EXPECT_EQ(RealOf(Call(F_GC_IsEnabled)), 1.0);

    // Both fields are set to other values first, so the expectations can only hold if the call
    // changed them.
    g_GC.requestPending = false;
    g_GC.targetGeneration = 0;
    Call(F_GC_Collect);
    EXPECT_TRUE(g_GC.requestPending);
    EXPECT_EQ(g_GC.targetGeneration, 3);
}

TEST_F(GCBuiltinTest, StatisticsOfTheLastCollectedGenerationOnlyOnceGathered)
{
    // Each number is different, so a member filled from the wrong field would show up.
    g_GC.lastCollectedGeneration = 2;
    g_GC.frame = 17;
    g_GCGenerations[2].objectsTouched = 40;
    g_GCGenerations[2].objectsCollected = 9;
    g_GCGenerations[2].traversalTime = 321;

    // The record already holds 40, 9 and 321 here; the zeros expected below therefore prove that
    // the flag is honoured and not that the record was empty.
    g_GC.statsValid = false;
    const RValue before = Call(F_GC_GetStats);
    ASSERT_EQ(before.Kind(), VALUE_OBJECT);
    EXPECT_EQ(Member(before, "objects_touched"), 0.0);
    EXPECT_EQ(Member(before, "objects_collected"), 0.0);
    EXPECT_EQ(Member(before, "traversal_time"), 0.0);

    g_GC.statsValid = true;
    const RValue after = Call(F_GC_GetStats);
    EXPECT_EQ(Member(after, "objects_touched"), 40.0);
    EXPECT_EQ(Member(after, "objects_collected"), 9.0);
    EXPECT_EQ(Member(after, "traversal_time"), 321.0);
    EXPECT_EQ(Member(after, "gc_frame"), 17.0);
    EXPECT_EQ(Member(after, "generation_collected"), 2.0);
    EXPECT_EQ(Member(after, "num_generations"), 5.0);
    // The collection time depends on the run, so the test only asks that the member exists and is
    // a real.
    EXPECT_FALSE(std::isnan(Member(after, "collection_time")));
    // A plain struct, usable like any other.
    EXPECT_STREQ(after.pObj->classText, "Object");
}

TEST_F(GCBuiltinTest, ObjectCountsFollowTheObjectTablePerGeneration)
{
    const RValue first = Call(F_GC_GetStats);
    const std::vector<double> before = PerGeneration(first);
    ASSERT_EQ(before.size(), 5u);

    WZObjectBase* young = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    WZObjectBase* old = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    const int born = young->generation;
    // The young object has to be born below generation 4, or it would fall into the same count as
    // the old one and the two additions below could not be told apart.
    ASSERT_LT(born, 4);
    // Moves the object by writing the field, without a collection; the last line of the test puts
    // it back where it was born.
    old->generation = 4;

    const std::vector<double> after = PerGeneration(Call(F_GC_GetStats));
    // The young object, and the second call's own struct and array.
    std::vector<double> expected = before;
    // Each call counts before it creates its array. The three are the young object, the struct of
    // the second call, and the array the first call made after its own count.
    expected[static_cast<size_t>(born)] += 3;
    expected[4] += 1;
    EXPECT_EQ(after, expected);
    old->generation = born;
}

}  // namespace
