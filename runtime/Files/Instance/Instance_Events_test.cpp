// Event maps and dispatch: inheritance, collision expansion, the depth limit, the room-change filter.

#include <string>

#include "Files/Instance/Instance_World_test.h"

namespace {
using namespace world_test;

constexpr uint32_t STEP = 3;
constexpr uint32_t DRAW = 8;
constexpr uint32_t COLLISION = 4;

class EventTest : public WorldTest { };

TEST_F(EventTest, EventDefinedOnlyOnTheParentRunsForTheChild)
{
    // Object 0 (parent): Step -> code 0, Draw -> code 1. Object 1 (child): Step -> code 2.
    ASSERT_TRUE(LoadObjects({Object("parent", -1, {{STEP, 0, 0}, {DRAW, 0, 1}}), Object("child", 0, {{STEP, 0, 2}})}));
    std::vector<std::string> log;
    HandlerAt(0) = [&](CInstance*, CInstance*) { log.push_back("parent step"); };
    HandlerAt(1)
        = [&](CInstance*, CInstance*) { log.push_back("parent draw from " + std::to_string(g_EventContext.object)); };
    HandlerAt(2) = [&](CInstance*, CInstance*) { log.push_back("child step"); };

    CInstance* child = Create(1);
    Event_Perform(child, child, STEP, 0);
    Event_Perform(child, child, DRAW, 0);

    EXPECT_EQ(log, (std::vector<std::string>{"child step", "parent draw from 0"}));
    EXPECT_EQ(Object_GetDefinition(1)->GetOwnEvent(DRAW, 0), nullptr);
    EXPECT_NE(Object_GetDefinition(1)->GetOwnEvent(STEP, 0), nullptr);
    // The context is the caller's again afterwards.
    EXPECT_EQ(g_EventContext.depth, 0);
}

// An object's event table keeps the answers of its latest look-ups: a change of the table must
// drop them, or the next dispatch runs an event that went or misses one that came.
TEST_F(EventTest, AParentChangeIsSeenByTheNextDispatch)
{
    ASSERT_TRUE(LoadObjects({Object("first", -1, {{STEP, 0, 0}}), Object("second", -1, {{DRAW, 0, 1}}),
        Object("child", 0)}));
    std::vector<std::string> log;
    HandlerAt(0) = [&](CInstance*, CInstance*) { log.push_back("first step"); };
    HandlerAt(1) = [&](CInstance*, CInstance*) { log.push_back("second draw"); };
    CInstance* child = Create(2);
    const auto frame = [&] {
        Event_Perform(child, child, STEP, 0);
        Event_Perform(child, child, DRAW, 0);
    };
    frame();
    CObject* object = Object_GetDefinition(2);
    object->DetachFromParent();
    object->parentIndex = 1;
    object->RefreshInherited();
    frame();

    EXPECT_EQ(log, (std::vector<std::string>{"first step", "second draw"}));
}

TEST_F(EventTest, CollisionWithParentIsExpandedToItsDescendants)
{
    // 0 G: collides with A (1). 1 A, 2 B child of A, 3 C child of B. 4 H child of G, with its own
    // collision with B. 5 K child of H.
    ASSERT_TRUE(LoadObjects({Object("G", -1, {{COLLISION, 1, 0}}), Object("A"), Object("B", 1), Object("C", 2),
        Object("H", 0, {{COLLISION, 2, 1}}), Object("K", 4)}));
    const CEvent* gEvent = Object_GetDefinition(0)->GetEvent(COLLISION, 1);
    const CEvent* hEvent = Object_GetDefinition(4)->GetEvent(COLLISION, 2);
    ASSERT_NE(gEvent, nullptr);
    ASSERT_NE(hEvent, nullptr);

    struct Case {
        int32_t object;
        int32_t target;
        const CEvent* expected;
    };
    const Case cases[] = {
        {0, 1, gEvent}, {0, 2, gEvent}, {0, 3, gEvent},  // G: A and its descendants
        {4, 1, gEvent}, {4, 2, hEvent}, {4, 3, hEvent},  // H: its own B wins, and reaches C
        {5, 1, gEvent}, {5, 2, hEvent}, {5, 3, hEvent},  // K inherits H's map
    };
    for (const Case& test : cases)
        EXPECT_EQ(Object_GetDefinition(test.object)->GetEvent(COLLISION, test.target), test.expected)
            << test.object << " with " << test.target;
    EXPECT_EQ(Object_GetDefinition(1)->GetEvent(COLLISION, 2), nullptr);
}

TEST_F(EventTest, DispatchDeeperThan32IsReportedAndSkipped)
{
    ASSERT_TRUE(LoadObjects({Object("recursive", -1, {{7, 10, 0}})}));
    int entered = 0;
    int completed = 0;
    int deepest = 0;
    HandlerAt(0) = [&](CInstance* self, CInstance*) {
        ++entered;
        deepest = std::max(deepest, g_EventContext.depth);
        Event_Perform(self, self, 7, 10);
        ++completed;
    };
    CInstance* instance = Create(0);
    Event_Perform(instance, instance, 7, 10);

    EXPECT_EQ(entered, 32);
    EXPECT_EQ(completed, 32);
    EXPECT_EQ(deepest, 32);
    EXPECT_EQ(g_EventContext.depth, 0);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting"}));
}

TEST_F(EventTest, ExceptionLeavingAnEventRestoresTheContext)
{
    ASSERT_TRUE(LoadObjects({Object("thrower", -1, {{STEP, 0, 0}})}));
    HandlerAt(0) = [](CInstance*, CInstance*) { throw std::runtime_error("out"); };
    g_EventContext.type = 99;
    CInstance* instance = Create(0);
    EXPECT_THROW(PerformEvent(instance, instance, 0, STEP, 0), std::runtime_error);
    EXPECT_EQ(g_EventContext.depth, 0);
    EXPECT_EQ(g_EventContext.type, 99);
}

TEST_F(EventTest, PendingRoomChangeHoldsBackEvents)
{
    std::vector<gamedata::ObjectEvent> events;
    for (uint32_t type : {0u, 1u, 2u, 3u, 7u, 8u, 12u, 14u})
        events.push_back({type, 0, 0});
    ASSERT_TRUE(LoadObjects({Object("o", -1, events)}));
    std::vector<int> ran;
    HandlerAt(0) = [&](CInstance*, CInstance*) { ran.push_back(g_EventContext.type); };
    CInstance* instance = Create(0);
    g_RoomChangeCode = 2;

    struct Case {
        bool persistentInstance;
        bool persistentRoom;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {false, false, {12}},
        {true, false, {0, 1, 2, 7, 12, 14}},
        {false, true, {0, 1, 2, 7, 12, 14}},
    };
    for (const Case& test : cases) {
        ran.clear();
        instance->flags = test.persistentInstance ? instance->flags | INSTANCE_FLAG_PERSISTENT
                                                  : instance->flags & ~INSTANCE_FLAG_PERSISTENT;
        m_room->persistent = test.persistentRoom;
        for (int type : {0, 1, 2, 3, 7, 8, 12, 14})
            PerformEvent(instance, instance, 0, type, 0);
        EXPECT_EQ(ran, test.expected) << test.persistentInstance << test.persistentRoom;
    }
}

TEST_F(EventTest, StructSelfIsReportedAndItsMissingFlagsAreNeverRead)
{
    ASSERT_TRUE(LoadObjects({Object("o", -1, {{0, 0, 0}})}));
    int ran = 0;
    HandlerAt(0) = [&](CInstance*, CInstance*) { ++ran; };
    WZObjectBase* structSelf = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    CInstance* self = Object_AsInstance(structSelf);
    g_RoomChangeCode = 2;

    // During a room change only the room's persistence can let the struct's event through.
    m_room->persistent = false;
    PerformEvent(self, self, 0, 0, 0);
    EXPECT_EQ(ran, 0);
    m_room->persistent = true;
    PerformEvent(self, self, 0, 0, 0);
    EXPECT_EQ(ran, 1);
    // A struct has no object of its own: nothing runs.
    Event_Perform(self, self, 0, 0);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Reports(), std::vector<std::string>(3, "Attempt to dispatch event on non-instance object"));
    GC_FreeObject(structSelf, 0);
}

TEST_F(EventTest, ObjectListsAreAscendingAndCoverAlarm12)
{
    ASSERT_TRUE(LoadObjects(
        {Object("none"), Object("one", -1, {{2, 0, 0}, {2, 12, 0}}), Object("two"), Object("three", -1, {{2, 0, 0}})}));
    ObjectLists_Build();
    ASSERT_EQ(ObjectLists_Count(2, 0), 2);
    EXPECT_EQ(ObjectLists_Object(2, 0, 0), 1);
    EXPECT_EQ(ObjectLists_Object(2, 0, 1), 3);
    EXPECT_EQ(ObjectLists_Count(2, 12), 1);
    ObjectLists_Free();
}
}  // namespace
