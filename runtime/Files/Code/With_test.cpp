#include "Files/Code/With.h"

#include <gtest/gtest.h>

#include <vector>

#include "Files/Services/CodeServices.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/ValueMakers_test.h"

namespace {

// Stand-in instances: structs the instance service hands out for object index 3 and instance id 100001.
std::vector<WZObjectBase*> s_instancesOfObject3;
WZObjectBase* s_instance100001 = nullptr;

// Codes other than 3 and 100001 add nothing, which is how a missing object index or instance id
// looks to Begin.
void CollectTestInstances(int code, WithTargets* targets)
{
    if (code == 3) {
        for (WZObjectBase* instance : s_instancesOfObject3)
            targets->Add(instance);
    } else if (code == 100001) {
        targets->Add(s_instance100001);
    }
}

WZObjectBase* NewObject() { return WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false); }

class WithTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        self = Object_AsInstance(NewObject());
        other = Object_AsInstance(NewObject());
        s_instancesOfObject3 = {NewObject(), NewObject(), NewObject()};
        s_instance100001 = NewObject();
        g_CodeServices.collectWithTargets = CollectTestInstances;
    }
    void TearDown() override
    {
        g_CodeServices = CodeServices{};
        ErrorRecorder::TearDown();
    }

    // Runs a whole with-statement and answers the selves and others the body saw.
    struct Visit {
        std::vector<CInstance*> selves;
        std::vector<CInstance*> others;
        int begin = 0;
    };
    Visit Run(const RValue& target)
    {
        Visit visit;
        WithIterator iterator;
        CInstance* currentSelf = self;
        CInstance* currentOther = other;
        visit.begin = WithIterator_Begin(&iterator, &currentSelf, &currentOther, &target);
        if (visit.begin >= 1) {
            // Begin has already set self to the first target, so the body comes before the first
            // Next; testing Next first would lose that target.
            do {
                visit.selves.push_back(currentSelf);
                visit.others.push_back(currentOther);
            } while (WithIterator_Next(&iterator, &currentSelf));
        }
        WithIterator_End(&iterator, &currentSelf, &currentOther);
        // Checked for each target kind, including those that ran no body: End must give back the
        // caller's pair.
        EXPECT_EQ(currentSelf, self);
        EXPECT_EQ(currentOther, other);
        return visit;
    }

    CInstance* self = nullptr;
    CInstance* other = nullptr;
};

TEST_F(WithTest, AnObjectIndexVisitsItsInstancesLastCollectedFirst)
{
    const Visit visit = Run(RValue(3.0));
    EXPECT_EQ(visit.begin, 3);
    // Collected as 0, 1, 2 and visited as 2, 1, 0, since the cursor starts at the end of the list.
    const std::vector<CInstance*> expected = {Object_AsInstance(s_instancesOfObject3[2]),
        Object_AsInstance(s_instancesOfObject3[1]), Object_AsInstance(s_instancesOfObject3[0])};
    EXPECT_EQ(visit.selves, expected);
    EXPECT_EQ(visit.others, std::vector<CInstance*>(3, self));
}

TEST_F(WithTest, TargetCodesOfSelfOtherAndNothing)
{
    const Visit selfVisit = Run(RValue(-1.0));
    EXPECT_EQ(selfVisit.selves, std::vector<CInstance*>{self});
    EXPECT_EQ(Run(Int32(-6)).selves, std::vector<CInstance*>{self});

    const Visit otherVisit = Run(Int64(-2));
    EXPECT_EQ(otherVisit.selves, std::vector<CInstance*>{other});
    // Even when the target is other, the body's other is the caller's self, so the two swap
    // places.
    EXPECT_EQ(otherVisit.others, std::vector<CInstance*>{self});

    // A text target is converted to a number first and then looked up as instance id 100001.
    EXPECT_EQ(Run(Text("100001")).selves, std::vector<CInstance*>{Object_AsInstance(s_instance100001)});

    for (double never : {-4.0, -5.0, -7.0}) {
        const Visit visit = Run(RValue(never));
        EXPECT_EQ(visit.begin, -1) << never;
        EXPECT_TRUE(visit.selves.empty());
    }
    // The first three are negatives that never reach the collector; 100002 and 7 reach it and find
    // nothing. Both ways answer 0, not -1.
    for (double none : {-8.0, -9.0, -100.0, 100002.0, 7.0}) {
        const Visit visit = Run(RValue(none));
        EXPECT_EQ(visit.begin, 0) << none;
        EXPECT_TRUE(visit.selves.empty());
    }
    EXPECT_EQ(Run(Undefined()).begin, -1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(WithTest, AStructValueIsTheOneTarget)
{
    WZObjectBase* object = NewObject();
    RValue target;
    target.pObj = object;
    target.kind = VALUE_OBJECT;
    const Visit visit = Run(target);
    EXPECT_EQ(visit.begin, 1);
    EXPECT_EQ(visit.selves, std::vector<CInstance*>{Object_AsInstance(object)});
    EXPECT_EQ(visit.others, std::vector<CInstance*>{self});
    // An object value whose pointer is null adds no target, so Begin answers 0 and raises no
    // error.
    EXPECT_EQ(Run(OfKind(VALUE_OBJECT)).begin, 0);
}

TEST_F(WithTest, AnUnsupportedKindIsReportedAndRunsNoBody)
{
    const Visit visit = Run(NewArray());
    // The recorder lets the raise return, so Begin goes on with an empty list and the loop is not
    // entered.
    EXPECT_TRUE(visit.selves.empty());
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "invalid with reference");
}

TEST_F(WithTest, WithoutAnInstanceLayerInstanceTargetsFindNothing)
{
    // Replaces the fixture's collector with the default table, under which -3 and 3 collect
    // nothing.
    g_CodeServices = CodeServices{};
    EXPECT_EQ(Run(RValue(-3.0)).begin, 0);
    EXPECT_EQ(Run(RValue(3.0)).begin, 0);
}

TEST_F(WithTest, DisposeFreesTheListWhenAnExceptionLeavesTheBody)
{
    // Under the address sanitizer a list left behind shows as a leak.
    CInstance* currentSelf = self;
    CInstance* currentOther = other;
    WithIterator iterator;
    const RValue target(3.0);
    try {
        ASSERT_EQ(WithIterator_Begin(&iterator, &currentSelf, &currentOther, &target), 3);
        throw 1;
    } catch (int) {
        WithIterator_Dispose(&iterator);
    }
    EXPECT_EQ(iterator.targets, nullptr);
    // Dispose left targets null, so Next stops before it touches the cursor.
    EXPECT_FALSE(WithIterator_Next(&iterator, &currentSelf));
}

}  // namespace
