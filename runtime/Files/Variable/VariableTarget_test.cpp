// Targets turned into instances: lookups by object index and id, names for messages, with-statements.

#include "Files/Variable/VariableTarget.h"

#include <vector>

#include "Files/Base/ScriptRef.h"
#include "Files/Code/With.h"
#include "Files/Instance/Instance_With.h"
#include "Files/Services/CodeServices.h"
#include "Files/Variable/VariableWorld_test.h"

namespace {
using namespace variable_test;

class VariableTargetTest : public VariableWorldTest { };

// Builds up the priority step by step: each new instance should displace the previous answer for
// obj_base, while the lookup by id keeps giving the same instance.
TEST_F(VariableTargetTest, FindPrefersInstancesWaitingInTheStepArrays)
{
    CInstance* listed = Create(OBJ_CHILD);
    EXPECT_EQ(Instance_Find(OBJ_BASE), listed);
    EXPECT_EQ(Instance_Find(listed->id), listed);

    CInstance* changed = Create(OBJ_OTHER);
    // obj_child has obj_base as its parent, so the changed instance answers for index 0 through
    // the ancestor walk, even though it was created as obj_other.
    changed->ChangeObject(OBJ_CHILD);
    EXPECT_EQ(Instance_Find(OBJ_BASE), changed);
    CInstance* activated = Create(OBJ_BASE);
    // This instance is now in the family list and in the activation array; the array entry is what
    // puts it ahead of the changed one.
    g_Instances.activationChanges.Add(activated);
    EXPECT_EQ(Instance_Find(OBJ_BASE), activated);
    EXPECT_TRUE(Reports().empty());

    // Found by id whatever its flags.
    listed->flags |= INSTANCE_FLAG_DELETED;
    EXPECT_EQ(Instance_Find(listed->id), listed);

    // A list without a live instance is not rescued by the arrays.
    g_Instances.changedObjects.Clear();
    EXPECT_EQ(Instance_Find(OBJ_CHILD), nullptr);
    EXPECT_EQ(Instance_Find(OBJ_EMPTY), nullptr);
    // Too large for an object index, so only the id lookup runs, and the message has no definition
    // to take a name from.
    EXPECT_EQ(Instance_Find(400000), nullptr);
    const std::vector<std::string> expected = {
        "Unable to find any instance for object index '1' name 'obj_child'",
        "Unable to find any instance for object index '2' name 'obj_empty'",
        "Unable to find any instance for object index '400000' name '(null)'",
    };
    EXPECT_EQ(Reports(), expected);
}

// Runs each naming branch once with something to name, then three targets that yield nothing.
TEST_F(VariableTargetTest, TargetNamesDescribeTheFirstObject)
{
    CInstance* instance = Create(OBJ_CHILD);
    RValue holder;
    WZObjectBase* script = RValue_MakeStruct(&holder);
    script->classText = "krl_Script_Player";
    WZObjectBase* anonymous = RValue_MakeStruct(&holder);
    anonymous->classText = "___struct___12";
    WZObjectBase* plain = RValue_MakeStruct(&holder);
    plain->classText = "Vector";
    WZObjectBase* method = RValue_MakeScriptRef(&holder);
    WZObjectBase* accessor = WZObjectBase_Alloc(2, VALUE_UNSET, OBJECT_KIND_ACCESSOR_PAIR, true);

    struct Case {
        int32_t target;
        WZObjectBase* self;
        const char* name;
    };
    // The second case asks for obj_base and expects "obj_child": the name comes from the object of
    // the instance found, not from the index asked for.
    const Case cases[] = {
        {instance->id, nullptr, "obj_child"},
        {OBJ_BASE, nullptr, "obj_child"},
        {TARGET_SELF, script, "Player"},
        {TARGET_SELF, anonymous, "struct"},
        {TARGET_SELF, plain, "Vector"},
        {TARGET_SELF, method, "function"},
        {TARGET_SELF, accessor, "accessor"},
    };
    for (const Case& test : cases) {
        // Structs, methods and accessors travel through the self parameter as if they were
        // instances; objectKind tells them apart again inside the naming code.
        EXPECT_STREQ(Variable_TargetName(test.target, Object_AsInstance(test.self), nullptr), test.name) << test.name;
        // The fixture's SetUp cleared the flag and no successful naming may raise it, so one check
        // per case is enough without a reset.
        EXPECT_FALSE(g_InstanceNotFound) << test.name;
    }
    for (int32_t nothing : {OBJ_EMPTY, 300000, TARGET_NOONE}) {
        // Cleared in each round, since a flag left from the previous target would let the last
        // check pass by itself.
        g_InstanceNotFound = false;
        EXPECT_STREQ(Variable_TargetName(nothing, nullptr, nullptr), "<unknown_object>") << nothing;
        EXPECT_TRUE(g_InstanceNotFound) << nothing;
    }
}

// ---- With-statements ----

class WithOverInstancesTest : public VariableWorldTest {
protected:
    void SetUp() override
    {
        VariableWorldTest::SetUp();
        // Connects with-statements to the instance collector; it is set after the base fixture is
        // ready and cleared before that fixture is torn down.
        g_CodeServices.collectWithTargets = Instance_CollectWithTargets;
    }
    void TearDown() override
    {
        g_CodeServices = CodeServices{};
        VariableWorldTest::TearDown();
    }

    // The targets a with-statement's body sees, in visit order.
    static std::vector<CInstance*> Visit(const RValue& target)
    {
        std::vector<CInstance*> visited;
        CInstance* self = nullptr;
        CInstance* other = nullptr;
        WithIterator iterator;
        // Begin already puts the first target in self, so the body runs before Next is asked for
        // another. End is called for an empty target as well, as the pair of Begin.
        if (WithIterator_Begin(&iterator, &self, &other, &target) > 0) {
            do
                visited.push_back(self);
            while (WithIterator_Next(&iterator, &self));
        }
        WithIterator_End(&iterator, &self, &other);
        return visited;
    }
};

// Creates eight instances of which three may be visited for obj_base: the others are deactivated,
// being destroyed, deleted, of an unrelated object, or waiting while deactivated.
TEST_F(WithOverInstancesTest, AnObjectIndexVisitsItsLiveInstancesOnly)
{
    CInstance* first = Create(OBJ_BASE);
    CInstance* deactivated = Create(OBJ_BASE);
    deactivated->flags |= INSTANCE_FLAG_DEACTIVATED;
    CInstance* child = Create(OBJ_CHILD);
    CInstance* destroying = Create(OBJ_CHILD);
    destroying->flags |= INSTANCE_FLAG_DESTROY_PENDING;
    CInstance* deleted = Create(OBJ_BASE);
    deleted->flags |= INSTANCE_FLAG_DELETED;
    Create(OBJ_OTHER);
    // Changed into a child in this step, still listed under obj_other.
    CInstance* changed = Create(OBJ_OTHER);
    changed->ChangeObject(OBJ_CHILD);
    // A deactivated one waiting in the activation array is still not live.
    CInstance* waiting = Create(OBJ_OTHER);
    waiting->ChangeObject(OBJ_BASE);
    waiting->flags |= INSTANCE_FLAG_DEACTIVATED;
    g_Instances.activationChanges.Add(waiting);

    // The order is part of the expectation: the instance from the object-change array comes before
    // the listed ones. For obj_child the same list loses only its last entry, because first is a
    // plain obj_base.
    const std::vector<CInstance*> family = {changed, child, first};
    EXPECT_EQ(Visit(RValue(static_cast<double>(OBJ_BASE))), family);
    const std::vector<CInstance*> children = {changed, child};
    EXPECT_EQ(Visit(RValue(static_cast<double>(OBJ_CHILD))), children);
    EXPECT_TRUE(Visit(RValue(static_cast<double>(OBJ_EMPTY))).empty());
    // Naming the instance by id does not get round the liveness test here, unlike Instance_Find,
    // which returns an instance by id whatever its flags.
    EXPECT_TRUE(Visit(RValue(static_cast<double>(destroying->id))).empty());
    EXPECT_TRUE(Reports().empty());
}
}  // namespace
