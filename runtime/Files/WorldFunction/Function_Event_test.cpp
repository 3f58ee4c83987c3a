// Event built-ins run as the calling instance: user events, another object's handler, the parent's
// handler of the running event, refusals of non-instances, and the asynchronous queue.

#include "Files/WorldFunction/Function_Event.h"

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Value/Struct.h"

namespace {
using namespace world_test;
using namespace builtin_calls;

// The same number that the tests pass to the built-ins as the literal 3.0.
constexpr uint32_t STEP = 3;
constexpr uint32_t OTHER = 7;
constexpr const char* NON_INSTANCE_MESSAGE = "Attempt to dispatch event on non-instance object";

// One handler call as seen from inside: the instances it was given and the event context at that
// moment. A wrong object or number in the context therefore fails a test just as a wrong handler
// does.
struct HandlerRun {
    std::string handler;
    CInstance* self;
    CInstance* other;
    int type;
    int number;
    int object;

    // Lets whole logs be compared at once, so the order and the number of runs are checked along
    // with their contents.
    bool operator==(const HandlerRun&) const = default;
};

class EventBuiltinTest : public WorldTest {
protected:
    // Handler `code` logs its run under the name.
    void Logs(int code, const char* name)
    {
        // The handler keeps the bare name pointer and copies the text only when it runs, so the
        // name must outlive the handler; the tests pass string literals.
        HandlerAt(code) = [this, name](CInstance* self, CInstance* other) {
            m_runs.push_back({name, self, other, g_EventContext.type, g_EventContext.number, g_EventContext.object});
        };
    }

    // Runs in call order, which the inheritance test relies on.
    std::vector<HandlerRun> m_runs;
};

TEST_F(EventBuiltinTest, UserAndPerformRunTheCallersOwnHandlers)
{
    // Object 0: user event 3 (other 13) -> code 0, end step (step 2) -> code 1.
    ASSERT_TRUE(LoadObjects({Object("caller", -1, {{OTHER, 13, 0}, {STEP, 2, 1}})}));
    Logs(0, "user 3");
    Logs(1, "end step");
    CInstance* self = Create(0);
    // A second instance of the same object keeps self and other apart, so swapping them would show
    // in the log.
    CInstance* other = Create(0);

    // User event 3 is subtype 10 + 3 = 13, which the object maps to code 0.
    Call(F_Event_User, {RValue(3.0)}, self, other);
    Call(F_Event_Perform, {RValue(3.0), RValue(2.0)}, self, other);
    // Events the object has not got run nothing.
    Call(F_Event_User, {RValue(4.0)}, self, other);
    // The object has step subtype 2 but not 0, so the right type alone must not be enough.
    Call(F_Event_Perform, {RValue(3.0), RValue(0.0)}, self, other);

    const std::vector<HandlerRun> expected = {
        {"user 3", self, other, OTHER, 13, 0},
        {"end step", self, other, STEP, 2, 0},
    };
    EXPECT_EQ(m_runs, expected);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EventBuiltinTest, PerformObjectRunsAnotherObjectsHandlerOnTheCaller)
{
    // The caller has no handlers of its own, so a logged run can only come from the lender.
    ASSERT_TRUE(LoadObjects({Object("caller"), Object("lender", -1, {{STEP, 0, 0}})}));
    Logs(0, "lender step");
    CInstance* self = Create(0);
    Call(F_Event_PerformObject, {RValue(1.0), RValue(3.0), RValue(0.0)}, self, self);
    // No object 57 is loaded; the call must add nothing to the log.
    Call(F_Event_PerformObject, {RValue(57.0), RValue(3.0), RValue(0.0)}, self, self);
    // The context names object 1, the handler's owner, although self is an instance of object 0.
    EXPECT_EQ(m_runs, (std::vector<HandlerRun>{{"lender step", self, self, STEP, 0, 1}}));
}

TEST_F(EventBuiltinTest, InheritedClimbsFromTheRunningHandlersObjectNotFromSelfs)
{
    // 0 <- 1 <- 2, each with its own step; 1 and 2 call event_inherited (one through the built-in,
    // one through the direct entry of compiled code).
    ASSERT_TRUE(LoadObjects({Object("grandparent", -1, {{STEP, 0, 0}}), Object("parent", 0, {{STEP, 0, 1}}),
        Object("child", 1, {{STEP, 0, 2}})}));
    Logs(0, "grandparent");
    // The run is logged before the parent is called, so the log reads from child to grandparent.
    HandlerAt(1) = [this](CInstance* self, CInstance* other) {
        m_runs.push_back({"parent", self, other, g_EventContext.type, g_EventContext.number, g_EventContext.object});
        Event_Inherited(self, other);
    };
    HandlerAt(2) = [this](CInstance* self, CInstance* other) {
        m_runs.push_back({"child", self, other, g_EventContext.type, g_EventContext.number, g_EventContext.object});
        Call(F_Event_Inherited, {}, self, other);
    };
    CInstance* child = Create(2);
    Event_Perform(child, child, STEP, 0);

    const std::vector<HandlerRun> expected = {
        {"child", child, child, STEP, 0, 2},
        {"parent", child, child, STEP, 0, 1},
        {"grandparent", child, child, STEP, 0, 0},
    };
    EXPECT_EQ(m_runs, expected);
    EXPECT_TRUE(Reports().empty());
    // The three nested events must each have left the context again.
    EXPECT_EQ(g_EventContext.depth, 0);
}

TEST_F(EventBuiltinTest, InheritedOutsideAnEventOfAnExistingObjectIsReported)
{
    ASSERT_TRUE(LoadObjects({Object("only", -1, {{STEP, 0, 0}})}));
    Logs(0, "step");
    CInstance* self = Create(0);
    // No event is running here, so the context is filled by hand with an object index that was not
    // loaded; the definition lookup then finds nothing.
    g_EventContext.object = 42;
    g_EventContext.type = STEP;
    Call(F_Event_Inherited, {}, self, self);
    EXPECT_EQ(Reports(), std::vector<std::string>{NON_INSTANCE_MESSAGE});
    EXPECT_TRUE(m_runs.empty());
}

TEST_F(EventBuiltinTest, StructSelfIsRefusedWithoutRunningAnything)
{
    // The object has handlers for both events requested below, so a call that was wrongly
    // dispatched to object 0 would leave a run in the log.
    ASSERT_TRUE(LoadObjects({Object("any", -1, {{OTHER, 10, 0}, {STEP, 0, 0}})}));
    Logs(0, "ran");
    RValue structure;
    Struct_Create(&structure);
    CInstance* structSelf = Object_AsInstance(structure.pObj);

    Call(F_Event_User, {RValue(0.0)}, structSelf, structSelf);
    Call(F_Event_Perform, {RValue(3.0), RValue(0.0)}, structSelf, structSelf);
    // Each refused call reports once.
    EXPECT_EQ(Reports(), (std::vector<std::string>{NON_INSTANCE_MESSAGE, NON_INSTANCE_MESSAGE}));
    EXPECT_TRUE(m_runs.empty());
}

struct DispatchedMap {
    int subtype;
    int map;
};
// Kept outside the fixture because the dispatch callback below captures nothing; the test clears
// it before use.
std::vector<DispatchedMap> g_dispatched;

TEST_F(EventBuiltinTest, PerformAsyncPostsTheMapForTheNextPass)
{
    g_dispatched.clear();
    DS_InitLock();
    const int map = DsMap_CreateWithPairs(0, nullptr);
    Call(F_Event_PerformAsync, {RValue(70.0), RValue(static_cast<double>(map))});
    // Queuing must leave the map alive, since the handler reads it only when the queue is
    // processed.
    EXPECT_NE(DsMap_Get(map), nullptr);
    // The callback receives just the subtype, so the map's id has to be taken from the current map
    // ids while the callback runs.
    Async_ProcessRequests([](int subtype) { g_dispatched.push_back({subtype, Async_CurrentMapIds.asyncLoad}); });
    ASSERT_EQ(g_dispatched.size(), 1u);
    EXPECT_EQ(g_dispatched[0].subtype, 70);
    EXPECT_EQ(g_dispatched[0].map, map);
    // The pass destroys the map once it has been delivered, so the caller does not free it.
    EXPECT_EQ(DsMap_Get(map), nullptr);
}

}  // namespace
