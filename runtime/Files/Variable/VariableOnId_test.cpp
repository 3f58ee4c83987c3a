// Variable access by target id on instances of a live room.

#include "Files/Variable/VariableOnId.h"

#include "Files/Code/CompiledCode.h"
#include "Files/Room/Room_Current.h"
#include "Files/Variable/VariableWorld_test.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {
using namespace variable_test;

// Runs on the world set up by the base fixture. Read expects success for its target and hands back
// the value; since a read that finds nothing also succeeds, tests tell that case by the unset
// kind.
class VariableOnIdTest : public VariableWorldTest {
protected:
    RValue Read(int target)
    {
        RValue out;
        EXPECT_TRUE(Variable_GetOnId(target, hp, ARRAY_INDEX_NONE, &out, false, false)) << target;
        return out;
    }
};

TEST_F(VariableOnIdTest, AnotherInstanceIsReadByIdAndByObjectIndex)
{
    // The order of creation decides the answers below: the first instance is passed over as
    // destroy-pending, so the obj_other with 3.0 is the first live one in the room and the child
    // with 7.0 comes last.
    CInstance* gone = WithHp(OBJ_BASE, 1.0);
    gone->flags |= INSTANCE_FLAG_DESTROY_PENDING;
    WithHp(OBJ_OTHER, 3.0);
    CInstance* child = WithHp(OBJ_CHILD, 7.0);

    EXPECT_EQ(Read(child->id).val, 7.0);
    EXPECT_EQ(Read(OBJ_CHILD).val, 7.0);
    // The parent's index reaches the child, skipping the first instance, which is being destroyed.
    EXPECT_EQ(Read(OBJ_BASE).val, 7.0);
    EXPECT_EQ(Read(OBJ_OTHER).val, 3.0);
    // All instances: the first live one of the room.
    EXPECT_EQ(Read(TARGET_ALL).val, 3.0);
    EXPECT_EQ(Read(TARGET_NOONE).Kind(), VALUE_UNDEFINED);
    // A destroyed instance and an object without instances read nothing, quietly.
    EXPECT_EQ(Read(gone->id).Kind(), VALUE_UNSET);
    EXPECT_EQ(Read(OBJ_EMPTY).Kind(), VALUE_UNSET);
    EXPECT_TRUE(Reports().empty());

    // A deactivated instance named by its id is still read.
    child->flags |= INSTANCE_FLAG_DEACTIVATED;
    EXPECT_EQ(Read(child->id).val, 7.0);
}

TEST_F(VariableOnIdTest, InstancesWaitingForTheirListsAreFoundByObjectIndex)
{
    // Changed into obj_other in this step: still in obj_base's list, already an obj_other.
    CInstance* changed = WithHp(OBJ_BASE, 4.0);
    // The change puts the instance into the changed-objects array, which is what lets the read by
    // its new object's index find it.
    changed->ChangeObject(OBJ_OTHER);
    EXPECT_EQ(Read(OBJ_OTHER).val, 4.0);

    RValue out;
    // With the array emptied, nothing leads from obj_other to the instance any more, so the index
    // read fails while the read by id still works. That second read also has to clear the flag the
    // first one set.
    g_Instances.changedObjects.Clear();
    EXPECT_FALSE(Variable_GetOnIdQuiet(OBJ_OTHER, hp, ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_TRUE(g_InstanceNotFound);
    EXPECT_TRUE(Variable_GetOnIdQuiet(changed->id, hp, ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_FALSE(g_InstanceNotFound);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(VariableOnIdTest, ReadingAllWithoutALiveInstanceFailsEvenWithPendingOnes)
{
    CInstance* pending = WithHp(OBJ_BASE, 1.0);
    // The instance is deactivated and waits in the activation array, a place the read of all
    // instances does not look into.
    pending->flags |= INSTANCE_FLAG_DEACTIVATED;
    g_Instances.activationChanges.Add(pending);
    RValue out;
    EXPECT_FALSE(Variable_GetOnId(TARGET_ALL, hp, ARRAY_INDEX_NONE, &out, false, false));
    ASSERT_EQ(Reports().size(), 1u);
    // The last number is ARRAY_INDEX_NONE, which the message prints like any other index.
    EXPECT_EQ(Reports()[0], "Variable Get -3 (" + std::to_string(hp) + ", -2147483648)");

    // Without a room the read fails without a message.
    Reports().clear();
    Run_SetCurrentRoom(nullptr);
    EXPECT_FALSE(Variable_GetOnId(TARGET_ALL, hp, ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_TRUE(Reports().empty());
    // The room goes back in place so that the fixture finds it again after the test.
    Run_SetCurrentRoom(m_room);
}

// ---- Checked reads from compiled code ----

TEST_F(VariableOnIdTest, CheckedReadsReportTheMostSpecificReason)
{
    CInstance* base = Create(OBJ_BASE);
    // hp of obj_base holds a three-element array.
    for (int index = 2; index >= 0; --index) {
        // Each element holds its own index, so reading index 1 must give 1.0, and 3 is the first
        // index out of range.
        const RValue element(static_cast<double>(index));
        Variable_SetOnObject(Instance_AsObject(base), hp, index, &element);
    }
    // Registering the name yields a valid slot id that no instance has a value for. Reading it
    // fails without an index error or a missing instance, which leads to the fallback message.
    const int missing = Variable_FindOrAddSlot(nullptr, "missing");
    const std::string hpText = std::to_string(hp);
    const std::string missingText = std::to_string(missing);
    // Needed for the TARGET_SELF case, whose message shows the id of this instance and not -1.
    g_VariableInterpreter.self = Instance_AsObject(base);

    struct Case {
        int target;
        int variable;
        int arrayIndex;
        bool staleNotFound;  // a flag left over from an earlier lookup
        std::string message;
    };
    // An empty message marks the one read that succeeds. The others run through the index error,
    // an object without instances, an index without a definition, a variable that isn't there, and
    // targets that no read accepts.
    const Case cases[] = {
        {OBJ_BASE, hp, 1, false, ""},
        {OBJ_BASE, hp, 9, false, "Variable Index [9] out of range [3] - 0." + hpText + "(" + hpText + ",9)"},
        {OBJ_EMPTY, hp, 0, false, "Unable to find any instance for object index '2' name 'obj_empty'"},
        {77, hp, 0, false, "Unable to find any instance for object index '77' name '(null)'"},
        {OBJ_BASE, missing, 0, false, "Variable Get 0 (" + missingText + ", 0)"},
        {base->id, missing, 0, true, "Variable Get " + std::to_string(base->id) + " (" + missingText + ", 0)"},
        {base->id, hp, 3, false,
            "Variable Index [3] out of range [3] - " + std::to_string(base->id) + "." + hpText + "(" + hpText + ",3)"},
        {TARGET_SELF, hp, 0, false, "Variable Get " + std::to_string(base->id) + " (" + hpText + ", 0)"},
        {-8, hp, 0, false, "Variable Get -8 (" + hpText + ", 0)"},
    };
    for (const Case& test : cases) {
        Reports().clear();
        // In the case with the stale flag the read fails for another reason. Were the flag not
        // cleared first, the message would speak of a missing instance instead of "Variable Get".
        g_InstanceNotFound = test.staleNotFound;
        RValue out;
        const bool found = Variable_GetOnIdChecked(test.target, test.variable, test.arrayIndex, &out);
        EXPECT_EQ(found, test.message.empty()) << test.message;
        if (test.message.empty()) {
            EXPECT_EQ(out.val, 1.0);
            EXPECT_TRUE(Reports().empty());
            continue;
        }
        ASSERT_EQ(Reports().size(), 1u) << test.message;
        EXPECT_EQ(Reports()[0], test.message);
        // Reporting has to use up both records, or the next failure would be explained by this
        // one.
        EXPECT_FALSE(g_ArrayIndexError.pending);
        EXPECT_FALSE(g_InstanceNotFound);
    }

    // The reads of a caller that has found the instance, or the variable's slot, answer and report
    // as the read by the target's number does.
    RValue* slot = Instance_AsObject(base)->FindVariable(hp);
    for (const Case& test : cases) {
        const bool byInstance = test.target == base->id;
        // The slot is that of hp on base, so it stands only for cases that name base, by object
        // index or by id, and read hp. The out-of-range read of index 3 by id is the case that
        // runs both ways; the missing variable runs by instance alone.
        const bool bySlot = (test.target == OBJ_BASE || byInstance) && test.variable == hp;
        for (int way = 0; way < 2; ++way) {
            if (!(way == 0 ? byInstance : bySlot))
                continue;
            Reports().clear();
            g_InstanceNotFound = test.staleNotFound;
            RValue out;
            const bool found = way == 0
                ? Variable_GetOnInstanceChecked(base, test.variable, test.arrayIndex, &out)
                : Variable_GetOnSlotChecked(test.target, Instance_AsObject(base), slot, hp, test.arrayIndex, &out);
            EXPECT_EQ(found, test.message.empty()) << test.message;
            // Comparing the whole list also catches a second message for the same failure.
            EXPECT_EQ(Reports(), test.message.empty() ? std::vector<std::string>{} : std::vector{test.message});
            if (found) {
                EXPECT_EQ(out.val, 1.0);
            }
            EXPECT_FALSE(g_ArrayIndexError.pending);
            EXPECT_FALSE(g_InstanceNotFound);
        }
    }
}

TEST_F(VariableOnIdTest, TargetValuesPickTheCheckedPathByKind)
{
    CInstance* instance = WithHp(OBJ_BASE, 5.0);
    RValue out;
    RValue asInt64;
    // An id held as a 64-bit integer is number-like too and must take the path by id.
    asInt64 = static_cast<int64_t>(instance->id);
    Variable_GetOnTargetChecked(&asInt64, hp, ARRAY_INDEX_NONE, &out);
    EXPECT_EQ(out.val, 5.0);

    RValue asObject;
    asObject.pObj = Instance_AsObject(instance);
    asObject.kind = VALUE_OBJECT;
    Variable_GetOnTargetChecked(&asObject, hp, ARRAY_INDEX_NONE, &out);
    EXPECT_EQ(out.val, 5.0);

    RValue text;
    RValue::SetString(&text, "100000");
    // The text would convert to a number, but its kind isn't number-like, so nothing is read and
    // the 9.0 put here must survive.
    out = 9.0;
    Variable_GetOnTargetChecked(&text, hp, ARRAY_INDEX_NONE, &out);
    EXPECT_EQ(out.val, 9.0);
    EXPECT_TRUE(Reports().empty());

    const RValue six(6.0);
    // The write refuses the same text with false and no message, while the object value below is
    // written directly.
    EXPECT_FALSE(Variable_SetOnTargetChecked(&text, hp, ARRAY_INDEX_NONE, &six));
    EXPECT_TRUE(Variable_SetOnTargetChecked(&asObject, hp, ARRAY_INDEX_NONE, &six));
    EXPECT_EQ(Hp(instance), 6.0);
}

// ---- Writes ----

TEST_F(VariableOnIdTest, PlainWritesSkipInstancesWaitingOnlyInTheActivationArray)
{
    CInstance* listed = WithHp(OBJ_CHILD, 0.0);
    CInstance* dormant = WithHp(OBJ_BASE, 0.0);
    dormant->flags |= INSTANCE_FLAG_DEACTIVATED;
    // Being activated in this step: an obj_other waiting in the activation array only.
    CInstance* waking = WithHp(OBJ_OTHER, 0.0);
    // Changing the object also enters the instance in the changed-objects array, which is cleared
    // next; otherwise the plain write would reach it from there.
    waking->ChangeObject(OBJ_BASE);
    g_Instances.changedObjects.Clear();
    g_Instances.activationChanges.Add(waking);

    const RValue one(1.0);
    // The plain write reaches the child through the family list of obj_base and nothing else:
    // dormant isn't live, and waking is in an array this write doesn't visit.
    EXPECT_TRUE(Variable_SetOnId(OBJ_BASE, hp, ARRAY_INDEX_NONE, &one));
    EXPECT_EQ(Hp(listed), 1.0);
    EXPECT_EQ(Hp(dormant), 0.0);
    EXPECT_EQ(Hp(waking), 0.0);

    const RValue two(2.0);
    // The checked write visits the activation array as well, so waking now gets 2.0, while dormant
    // keeps 0.0 in both rounds.
    EXPECT_TRUE(Variable_SetOnIdChecked(OBJ_BASE, hp, ARRAY_INDEX_NONE, &two));
    EXPECT_EQ(Hp(listed), 2.0);
    EXPECT_EQ(Hp(dormant), 0.0);
    EXPECT_EQ(Hp(waking), 2.0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(VariableOnIdTest, WritesByIdReachEveryTargetKind)
{
    CInstance* first = WithHp(OBJ_BASE, 0.0);
    CInstance* second = WithHp(OBJ_OTHER, 0.0);
    CInstance* gone = WithHp(OBJ_OTHER, 0.0);
    // A deleted instance must be skipped both by the write to the whole room and by the write to
    // its own id.
    gone->flags |= INSTANCE_FLAG_DELETED;
    const RValue five(5.0);
    EXPECT_TRUE(Variable_SetOnId(TARGET_ALL, hp, ARRAY_INDEX_NONE, &five));
    EXPECT_EQ(Hp(first), 5.0);
    EXPECT_EQ(Hp(second), 5.0);
    EXPECT_EQ(Hp(gone), 0.0);

    const RValue six(6.0);
    EXPECT_TRUE(Variable_SetOnId(second->id, hp, ARRAY_INDEX_NONE, &six));
    // A gone instance and an unknown id both answer true although nothing is stored; only a target
    // of no known kind, like -7, gives false.
    EXPECT_TRUE(Variable_SetOnId(gone->id, hp, ARRAY_INDEX_NONE, &six));
    EXPECT_TRUE(Variable_SetOnId(999999, hp, ARRAY_INDEX_NONE, &six));
    EXPECT_FALSE(Variable_SetOnId(-7, hp, ARRAY_INDEX_NONE, &six));
    EXPECT_EQ(Hp(first), 5.0);
    EXPECT_EQ(Hp(second), 6.0);
    EXPECT_EQ(Hp(gone), 0.0);
    // The checked write tells the gone instance apart by returning false, but raises no message,
    // because the id still belongs to an instance.
    EXPECT_FALSE(Variable_SetOnIdChecked(gone->id, hp, ARRAY_INDEX_NONE, &six));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(VariableOnIdTest, CheckedWritesReportMissingInstances)
{
    const RValue one(1.0);
    struct Case {
        int target;
        std::string message;
    };
    // No instance has been created, so each target misses. Messages for an object index carry a
    // name, which is '(null)' for 55 because no such object is defined; those for all instances
    // and for an id have none.
    const Case cases[] = {
        {TARGET_ALL, "Unable to find any instance for object index '-3'"},
        {123456, "Unable to find any instance for object index '123456'"},
        {OBJ_EMPTY, "Unable to find any instance for object index '2' name 'obj_empty'"},
        {55, "Unable to find any instance for object index '55' name '(null)'"},
    };
    for (const Case& test : cases) {
        Reports().clear();
        EXPECT_FALSE(Variable_SetOnIdChecked(test.target, hp, ARRAY_INDEX_NONE, &one));
        ASSERT_EQ(Reports().size(), 1u) << test.message;
        EXPECT_EQ(Reports()[0], test.message);
    }
}

TEST_F(VariableOnIdTest, BuiltInsAreSetOnlyThroughTheCheckedWrite)
{
    // Starting from an empty table gives the variable added next index 0, the id the writes below
    // use. Its null setter is what makes it read-only.
    Variable_BuiltIn_ClearTable();
    Variable_BuiltIn_Add(
        "id",
        [](CInstance*, int, RValue* out) {
            *out = 0.0;
            return true;
        },
        nullptr);
    // Has to follow the registration, since it records the count at that moment; called earlier it
    // would leave index 0 out.
    Variable_BuiltIn_RecordInstanceCount();
    CInstance* instance = Create(OBJ_BASE);
    const RValue one(1.0);
    EXPECT_FALSE(Variable_SetOnIdChecked(instance->id, 0, ARRAY_INDEX_NONE, &one));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "unable to set built in variable id\n");
    EXPECT_EQ(Instance_AsObject(instance)->FindVariable(0), nullptr);
    // The plain write stores a variable of that id instead.
    EXPECT_TRUE(Variable_SetOnId(instance->id, 0, ARRAY_INDEX_NONE, &one));
    ASSERT_NE(Instance_AsObject(instance)->FindVariable(0), nullptr);
    EXPECT_EQ(Instance_AsObject(instance)->FindVariable(0)->val, 1.0);
    // The table outlives the test, so the entry is removed to keep it from later ones.
    Variable_BuiltIn_ClearTable();
}

// ---- Managed objects ----

TEST_F(VariableOnIdTest, ManagedObjectsRefuseWritesWhileReadOnlyAndUnmanagedReferences)
{
    // The flag is set on the object before its instance is created, while the third instance is
    // marked managed by its own flag; the checks have to honour both.
    Object_GetDefinition(OBJ_BASE)->flags |= OBJECT_FLAG_MANAGED;
    CInstance* managed = WithHp(OBJ_BASE, 1.0);
    CInstance* unmanaged = Create(OBJ_OTHER);
    CInstance* alsoManaged = Create(OBJ_CHILD);
    alsoManaged->flags |= INSTANCE_FLAG_MANAGED;
    g_ManagedObjectChecks.enabled = true;
    g_ManagedObjectChecks.reason = "Managed object can't be changed before the game has started";

    const RValue two(2.0);
    // While the lock count is above zero, a write to a managed object is refused. The call still
    // answers true, so the refusal shows only in the report and in the value that stays 1.0.
    g_RunFrames.managedLockCount = 1;
    EXPECT_TRUE(Variable_SetOnObject(Instance_AsObject(managed), hp, ARRAY_INDEX_NONE, &two));
    // The write into a slot the caller holds makes the same check.
    Variable_SetOnSlot(Instance_AsObject(managed), Instance_AsObject(managed)->FindVariable(hp), hp,
        ARRAY_INDEX_NONE, &two);
    g_RunFrames.managedLockCount = 0;
    EXPECT_EQ(Hp(managed), 1.0);
    ASSERT_EQ(Reports().size(), 2u);
    EXPECT_EQ(Reports()[1], Reports()[0]);
    // Dropping the duplicate leaves the read-only message at position 0, so the reference message
    // raised next lands at position 1.
    Reports().pop_back();

    RValue reference;
    // The reference carries the instance id in its low 32 bits; the cast to unsigned keeps a sign
    // from spreading into the upper half.
    reference.v64 = 0x7FF8000000000000ull | static_cast<uint32_t>(unmanaged->id);
    reference.kind = VALUE_REF;
    EXPECT_TRUE(Variable_SetOnObject(Instance_AsObject(managed), hp, ARRAY_INDEX_NONE, &reference));
    EXPECT_EQ(Hp(managed), 1.0);
    ASSERT_EQ(Reports().size(), 2u);
    EXPECT_EQ(Reports()[0],
        "Writing to variable 'hp' in managed object 'obj_base' which is read-only. Managed object "
        "can't be changed before the game has started");
    EXPECT_EQ(Reports()[1],
        "Writing reference to unmanaged object 'obj_other' to variable 'hp' in managed object 'obj_base'.");

    // References to managed instances, and writes to unmanaged objects, go through.
    reference.v64 = 0x7FF8000000000000ull | static_cast<uint32_t>(alsoManaged->id);
    EXPECT_TRUE(Variable_SetOnObject(Instance_AsObject(managed), hp, ARRAY_INDEX_NONE, &reference));
    EXPECT_EQ(Instance_AsObject(managed)->FindVariable(hp)->Kind(), VALUE_REF);
    // The lock is on again, but the target is unmanaged, so the write must go through.
    g_RunFrames.managedLockCount = 1;
    EXPECT_TRUE(Variable_SetOnObject(Instance_AsObject(unmanaged), hp, ARRAY_INDEX_NONE, &two));
    g_RunFrames.managedLockCount = 0;
    EXPECT_EQ(Hp(unmanaged), 2.0);
    // Still two reports, so neither of the last two writes raised one.
    EXPECT_EQ(Reports().size(), 2u);
}

// ---- Statics of interpreted code ----

TEST_F(VariableOnIdTest, AnObjectWithoutPrototypeFallsBackToTheStaticsOfTheRunningCode)
{
    // Made without a prototype, so the lookup has no chain of its own to follow.
    WZObjectBase* bare = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    RValue holder;
    WZObjectBase* statics = RValue_MakeStruct(&holder);
    const RValue counter(12.0);
    Variable_SetOnObject(statics, hp, ARRAY_INDEX_NONE, &counter);

    RValue out;
    // Read before the statics are set to show that the variable isn't on the object itself; the
    // 12.0 found afterwards can then only come from the statics.
    EXPECT_FALSE(Variable_GetOnObject(bare, hp, ARRAY_INDEX_NONE, &out, false, false));
    g_VariableInterpreter.statics = statics;
    EXPECT_TRUE(Variable_GetOnObject(bare, hp, ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_EQ(out.val, 12.0);

    // An object with a prototype walks its own chain instead.
    WZObjectBase* prototyped = RValue_MakeStruct(&holder);
    WZObjectBase_SetPrototype(prototyped, RValue_MakeStruct(&holder));
    // The statics are still set at this point, so the failure shows that they aren't consulted for
    // an object that has a prototype.
    EXPECT_FALSE(Variable_GetOnObject(prototyped, hp, ARRAY_INDEX_NONE, &out, false, false));
}
}  // namespace
