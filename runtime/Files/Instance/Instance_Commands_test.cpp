// Instance commands: create, destroy once, with-statement targets, deferred list changes.

#include <string>

#include "Files/Base/ScriptRef.h"
#include "Files/Code/With.h"
#include "Files/Collision/Collision.h"
#include "Files/Instance/Instance_Commands.h"
#include "Files/Instance/Instance_Deferred.h"
#include "Files/Instance/Instance_With.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Services/CodeServices.h"

namespace {
using namespace world_test;

// Event types as used in the object definitions below. In an entry such as {CLEAN_UP, 0, 1} the
// first number is the event type and the last is the index given to HandlerAt.
constexpr uint32_t CREATE = 0;
constexpr uint32_t DESTROY = 1;
constexpr uint32_t CLEAN_UP = 12;
constexpr uint32_t PRE_CREATE = 14;

// Adds with-statement support to the world fixture, so that tests can check which instances a
// target reaches as well as the state of the lists.
class CommandTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The with iterator gets its targets through this hook, so it must be in place before a
        // test calls With.
        g_CodeServices.collectWithTargets = Instance_CollectWithTargets;
    }

    void TearDown() override
    {
        // The whole table is replaced by a fresh one, so the hook does not carry over into the
        // next test.
        g_CodeServices = CodeServices{};
        WorldTest::TearDown();
    }

    // Runs a with-statement over the target and answers the selves the body saw.
    std::vector<CInstance*> With(int32_t target, const std::function<void(CInstance*)>& body = nullptr)
    {
        std::vector<CInstance*> visited;
        CInstance* self = nullptr;
        CInstance* other = nullptr;
        WithIterator iterator{};
        RValue code(target);
        // Begin already puts the first target into self, which is why the loop tests at its end. A
        // result below 1 means there is no target, and the body never runs.
        if (WithIterator_Begin(&iterator, &self, &other, &code) >= 1) {
            do {
                visited.push_back(self);
                if (body)
                    body(self);
            } while (WithIterator_Next(&iterator, &self));
        }
        // End is called even when nothing was visited, so each Begin has its End.
        WithIterator_End(&iterator, &self, &other);
        return visited;
    }
};

// Three further attempts follow the first destroy: one from inside the destroy event, one by a
// direct call and one by id. The counters must each stay at 1.
TEST_F(CommandTest, DestroyTwiceInOneStepRunsDestroyOnce)
{
    ASSERT_TRUE(LoadObjects({Object("o", -1, {{DESTROY, 0, 0}, {CLEAN_UP, 0, 1}})}));
    int destroyed = 0;
    int cleaned = 0;
    HandlerAt(0) = [&](CInstance* self, CInstance*) {
        ++destroyed;
        self->Destroy();  // from inside its own Destroy event, too
    };
    HandlerAt(1) = [&](CInstance*, CInstance*) { ++cleaned; };
    CInstance* instance = Create(0);
    const int32_t id = instance->id;

    // Target -1 is the first argument, the instance itself. The later call names it by id, which
    // takes a different way through the iterator to the same instance.
    Game_DestroyInstances(instance, instance, -1, true, false);
    instance->Destroy();
    Game_DestroyInstances(instance, instance, id, true, false);

    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(g_Instances.deletedCount, 1);
    EXPECT_TRUE(instance->IsGone());
    // Still in the room until the batch removal after the phase.
    EXPECT_EQ(m_room->active.count, 1);
    // Only this step unlinks the instance. Afterwards it is gone from the room's list, from the id
    // lookup and from its object's family.
    m_room->ProcessDeferredDestroys(false);
    EXPECT_EQ(m_room->active.count, 0);
    EXPECT_EQ(Instance_FindById(id), nullptr);
    EXPECT_EQ(Object_GetDefinition(0)->familyInstances.Count(), 0);
}

// The handlers log 1 and 12, the numbers of the destroy and clean-up events, so the log shows
// which event ran and in what order.
TEST_F(CommandTest, SilentDestroyRunsOnlyCleanUp)
{
    ASSERT_TRUE(LoadObjects({Object("o", -1, {{DESTROY, 0, 0}, {CLEAN_UP, 0, 1}})}));
    std::vector<int> ran;
    HandlerAt(0) = [&](CInstance*, CInstance*) { ran.push_back(1); };
    HandlerAt(1) = [&](CInstance*, CInstance*) { ran.push_back(12); };
    CInstance* instance = Create(0);
    // No arguments: the target is the caller and events run, which logs 1 and then 12.
    Game_InstanceDestroy(instance, instance, 0, nullptr);
    Create(0);
    // Target 0 is the object index, so both instances are candidates. Only the second is still
    // undeleted, and false leaves out its destroy event, which adds a single 12.
    RValue arguments[2] = {RValue(0), RValue(false)};
    Game_InstanceDestroy(instance, instance, 2, arguments);
    // The first was already deleted and is skipped; the second is destroyed silently.
    EXPECT_EQ(ran, (std::vector<int>{1, 12, 12}));
}

// Each handler logs what it can read from the variable, so the test sees both the order of the
// events and the moment at which the struct's value arrives.
TEST_F(CommandTest, CreationRunsPreCreateThenVariablesThenCreate)
{
    ASSERT_TRUE(LoadObjects({Object("o", -1, {{PRE_CREATE, 0, 0}, {CREATE, 0, 1}})}));
    const int slot = 100123;
    std::vector<std::string> log;
    auto read = [](CInstance* self) {
        // A variable that does not exist yet reads as "none", which keeps a missing value apart
        // from a wrong number.
        RValue* value = self->FindVariable(slot);
        return value != nullptr && value->Kind() == VALUE_REAL ? std::to_string(int(value->val)) : std::string("none");
    };
    HandlerAt(0) = [&](CInstance* self, CInstance*) { log.push_back("pre-create " + read(self)); };
    HandlerAt(1) = [&](CInstance* self, CInstance*) { log.push_back("create " + read(self)); };
    WZObjectBase* initial = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    *initial->GetOwnVarRef(slot) = 7;

    CInstance* instance = Instance_CreateAtDepth(0, 1, 2, 5, nullptr, initial);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"pre-create none", "create 7"}));
    EXPECT_NE(instance->flags & INSTANCE_FLAG_CREATED, 0u);
    EXPECT_FLOAT_EQ(instance->depth, 5);

    // Only object 0 is loaded, so index 9 is refused with a report and the call returns null.
    EXPECT_EQ(Instance_CreateAtDepth(9, 0, 0, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Creating instance for non-existing object: 9"}));
    GC_FreeObject(initial, 0);
}

// Builds by hand a struct holding a method bound to that same struct, the one case in which
// creation replaces the method.
TEST_F(CommandTest, MethodBoundToTheInitialStructIsReboundToTheInstance)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    const int slot = 100200;
    WZObjectBase* initial = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    auto* method = new CScriptRef(0, VALUE_UNSET);
    method->boundSelf.pObj = initial;
    method->boundSelf.kind = VALUE_OBJECT;
    RValue* member = initial->GetOwnVarRef(slot);
    member->pObj = method;
    member->kind = VALUE_OBJECT;

    CInstance* instance = Instance_CreateAtDepth(0, 0, 0, 0, nullptr, initial);
    ASSERT_NE(instance, nullptr);
    RValue* own = instance->FindVariable(slot);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->Kind(), VALUE_OBJECT);
    auto* rebound = static_cast<CScriptRef*>(own->pObj);
    // The instance must hold a different method object from the struct, while both are now bound
    // to the instance.
    EXPECT_NE(rebound, method);
    EXPECT_EQ(rebound->boundSelf.pObj, instance);
    EXPECT_EQ(method->boundSelf.pObj, instance);

    // The instance gives up its variables before the method they refer to is freed, so it is not
    // left holding a pointer to freed memory.
    instance->FreeVariables(false, nullptr);
    GC_FreeObject(rebound, 0);
    GC_FreeObject(initial, 0);
    GC_FreeObject(method, 0);
}

// Created in the order a, b, c and visited as c, b, a, both by object index and by -3 for all. An
// id reaches one instance, and an id that was not handed out reaches none.
TEST_F(CommandTest, WithVisitsThreeInstancesNewestFirst)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    CInstance* a = Create(0);
    CInstance* b = Create(0);
    CInstance* c = Create(0);
    EXPECT_EQ(With(0), (std::vector<CInstance*>{c, b, a}));
    EXPECT_EQ(With(-3), (std::vector<CInstance*>{c, b, a}));
    EXPECT_EQ(With(b->id), (std::vector<CInstance*>{b}));
    EXPECT_TRUE(With(b->id + 100).empty());
}

// Object 1 has object 0 as its parent, so target 0 reaches instances of both, while target 1
// leaves the parent's instance out.
TEST_F(CommandTest, WithIncludesDescendantsButNotDeactivatedOrDestroyed)
{
    ASSERT_TRUE(LoadObjects({Object("parent"), Object("child", 0)}));
    CInstance* parent = Create(0);
    CInstance* child = Create(1);
    CInstance* hidden = Create(1);
    CInstance* gone = Create(0);
    // No list update runs in this test, so the hidden and the destroyed instance have to be left
    // out because of their flags.
    hidden->Deactivate();
    gone->Destroy();
    EXPECT_EQ(With(0), (std::vector<CInstance*>{child, parent}));
    EXPECT_EQ(With(1), (std::vector<CInstance*>{child}));
}

// The body creates one instance per visit. If new instances joined the walk, it would never end;
// instead three visits make three, and the next with finds 3 + 3 = 6.
TEST_F(CommandTest, InstanceCreatedDuringWithIsNotVisited)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    Create(0);
    Create(0);
    Create(0);
    std::vector<CInstance*> made;
    const std::vector<CInstance*> visited
        = With(0, [&](CInstance* self) { made.push_back(Create(self->object_index)); });
    EXPECT_EQ(visited.size(), 3u);
    EXPECT_EQ(made.size(), 3u);
    for (CInstance* instance : made)
        EXPECT_EQ(std::count(visited.begin(), visited.end(), instance), 0);
    EXPECT_EQ(With(0).size(), 6u);
}

// The object index changes at once but the family lists do not. In between, a with on the new
// object must find the instance although it is still filed under the old one.
TEST_F(CommandTest, ChangedObjectIsRefiledAfterThePhaseAndStillFoundByWith)
{
    ASSERT_TRUE(LoadObjects({Object("from"), Object("to")}));
    CInstance* instance = Create(0);
    instance->ChangeInstance(1, false);

    EXPECT_EQ(instance->object_index, 1);
    EXPECT_TRUE(Object_GetDefinition(0)->familyInstances.Contains(instance));
    EXPECT_FALSE(Object_GetDefinition(1)->familyInstances.Contains(instance));
    EXPECT_EQ(With(1), (std::vector<CInstance*>{instance}));

    // This moves the instance from family 0 to family 1 and clears the changed flag, so it is not
    // refiled a second time.
    UpdateActiveLists();
    EXPECT_FALSE(Object_GetDefinition(0)->familyInstances.Contains(instance));
    EXPECT_TRUE(Object_GetDefinition(1)->familyInstances.Contains(instance));
    EXPECT_EQ(instance->flags & INSTANCE_FLAG_OBJECT_CHANGED, 0u);
}

// The destroyed flag is set by hand, so no destroy event has run before the change. The log must
// then hold only the two creation events of the new object.
TEST_F(CommandTest, ChangeWithEventsSkipsDestroyOnceDestroyed)
{
    ASSERT_TRUE(
        LoadObjects({Object("from", -1, {{DESTROY, 0, 0}}), Object("to", -1, {{PRE_CREATE, 0, 1}, {CREATE, 0, 2}})}));
    std::vector<std::string> log;
    HandlerAt(0) = [&](CInstance*, CInstance*) { log.push_back("destroy"); };
    HandlerAt(1) = [&](CInstance*, CInstance*) { log.push_back("pre-create"); };
    HandlerAt(2) = [&](CInstance*, CInstance*) { log.push_back("create"); };
    CInstance* instance = Create(0);
    instance->flags |= INSTANCE_FLAG_DESTROYED;
    instance->ChangeInstance(1, true);
    EXPECT_EQ(log, (std::vector<std::string>{"pre-create", "create"}));
}

// Activating and deactivating only set flags and record the change; the room's lists follow at
// UpdateActiveLists. The counts checked before and after each update show the difference.
TEST_F(CommandTest, ReactivatedInstanceMovesToTheEndOfTheActiveList)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    CInstance* a = Create(0);
    CInstance* b = Create(0);
    CInstance* c = Create(0);
    Instance_DeactivateObject(a, a, a->id);
    // Target -3 reaches the remaining two, b and c, since a is no longer live.
    Instance_DeactivateObject(a, a, -3);
    // Deactivating again changes nothing more.
    g_Instances.activeListChanged = false;
    b->Deactivate();
    EXPECT_FALSE(g_Instances.activeListChanged);
    UpdateActiveLists();
    EXPECT_EQ(m_room->active.count, 0);
    EXPECT_EQ(m_room->deactivated.count, 3);
    EXPECT_EQ(Object_GetDefinition(0)->familyInstances.Count(), 0);

    Instance_ActivateTarget(nullptr, nullptr, a->id);
    // The first instance is already flagged active here, yet the list stays empty until the
    // update.
    EXPECT_EQ(m_room->active.count, 0);
    UpdateActiveLists();
    // Object 0 covers all three, but a is active by now, so only b and c are activated. They are
    // added behind it, giving a, b, c.
    Instance_ActivateTarget(nullptr, nullptr, 0);
    UpdateActiveLists();
    ASSERT_EQ(m_room->active.count, 3);
    EXPECT_EQ(m_room->active.first, a);
    EXPECT_EQ(m_room->active.first->roomNext, b);
    EXPECT_EQ(m_room->active.last, c);
    EXPECT_EQ(c->flags & (INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_IN_DEACTIVATED_LIST), 0u);
    EXPECT_EQ(Object_GetDefinition(0)->familyInstances.Count(), 3);
}

// Runs both sides of the limit: 250 removals are taken out of the tree one at a time, and 251
// cause a rebuild. Whether the survivor is queued for a refresh tells the two apart.
TEST_F(CommandTest, MoreThan250RemovalsRebuildTheTreeFewerRemoveOneByOne)
{
    ASSERT_TRUE(LoadObjects({Object("gone"), Object("stays")}));
    for (const int removed : {250, 251}) {
        for (int index = 0; index < removed; ++index)
            Create(0);
        CInstance* survivor = Create(1);
        // The solid flag makes the survivor take part in collisions, so it has a place in the tree
        // that a rebuild must restore.
        survivor->flags |= INSTANCE_FLAG_SOLID;
        survivor->MarkCollisionDirty();
        // Empties the refresh queue first, so a link found later can only come from the removals.
        Collision_RefreshTree();
        ASSERT_FALSE(survivor->treeRefreshLink.IsLinked());
        // Self and other may be null here because the target is an object index, which refers to
        // neither.
        Game_DestroyInstances(nullptr, nullptr, 0, true, false);
        EXPECT_EQ(g_Instances.deletedCount, removed);
        m_room->ProcessDeferredDestroys(false);
        EXPECT_EQ(m_room->active.count, 1);
        EXPECT_EQ(g_Instances.deletedCount, 0);
        // A rebuild queues every colliding instance for a fresh box; single removals leave the rest.
        EXPECT_EQ(survivor->treeRefreshLink.IsLinked(), removed > 250) << removed;
        EXPECT_NE(survivor->flags & INSTANCE_FLAG_IN_COLLISION_TREE, 0u) << removed;
        // Clears the room for the second round, which again expects exactly one active instance at
        // its end.
        survivor->Destroy();
        m_room->ProcessDeferredDestroys(false);
    }
}

// From a counter of 100500 the first instance gets 100501. Its removal does not free that number,
// so the next one gets 100502, and an old id cannot come to mean a new instance.
TEST_F(CommandTest, NewIdsContinueAboveTheHighestHandedOut)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    g_Instances.nextId = 100500;
    CInstance* first = Create(0);
    EXPECT_EQ(first->id, 100501);
    first->Destroy();
    m_room->ProcessDeferredDestroys(false);
    EXPECT_EQ(Create(0)->id, 100502);
}

TEST_F(CommandTest, NewInstanceTakesItsDefaults)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    CInstance* instance = Create(0, 3, 4);
    EXPECT_FLOAT_EQ(instance->gravity_direction, 270);
    EXPECT_EQ(instance->image_blend, 0xFFFFFFu);
    // Every alarm starts at -1, not at 0.
    for (int32_t alarm : instance->alarm)
        EXPECT_EQ(alarm, -1);
    EXPECT_EQ(instance->layer, -1);
    EXPECT_NE(instance->flags & INSTANCE_FLAG_DRAWN_BY_SEQUENCE, 0u);
    EXPECT_FLOAT_EQ(instance->xstart, 3);
    EXPECT_EQ(instance->objectKind, OBJECT_KIND_INSTANCE);

    // The fourth argument is the object index. With -1 the instance reports index 0 but has no
    // object, so code must test the object pointer to know whether it is bound.
    CInstance unbound(0, 0, 1, -1, false);
    EXPECT_EQ(unbound.object_index, 0);
    EXPECT_EQ(unbound.object, nullptr);
}
}  // namespace
