// The state stream: values and instances written and read back, and what it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Rollback/Rollback_Deserializer.h"
#include "Files/Rollback/Rollback_PlayerPrefs.h"
#include "Files/Rollback/Rollback_Serializer.h"
#include "Files/Rollback/Rollback_Variables.h"
#include "Files/Rollback/Rollback_World_test.h"
#include "Files/Value/ValueMakers_test.h"

namespace {
using namespace rollback_test;

// Writes values into a memory buffer and reads them back, keeping the written bytes so a test can
// also check the size of the encoding.
class RollbackStreamTest : public RollbackTest {
protected:
    // The value written with the given section instances and read back with their ids.
    RValue RoundTrip(const RValue& value, const std::vector<CInstance*>& instances = {}, CInstance* self = nullptr)
    {
        Buffer_Standard buffer(0, buffer_grow, 1);
        RollbackSerializer writer(instances);
        EXPECT_TRUE(writer.WriteValue(&buffer, self, &value));
        // Only usedSize bytes are kept, since a growing buffer may have allocated more than was
        // written.
        bytes.assign(buffer.data, buffer.data + buffer.usedSize);
        std::vector<int32_t> ids;
        // The writer takes instance pointers and the reader takes ids, so the ids are listed in
        // the same order to describe the same section.
        for (const CInstance* instance : instances)
            ids.push_back(instance->id);
        // Writing leaves the position at the end, so without the seek the reader would find
        // nothing.
        buffer.Seek(buffer_seek_start, 0);
        BufferCheckedReader read{&buffer};
        RollbackDeserializer reader(ids);
        RValue out;
        EXPECT_TRUE(reader.ReadValue(read, self, nullptr, &out));
        // Instance references are settled after the value has been read, so this must run before
        // the result is examined.
        reader.ResolveInstanceFixups();
        EXPECT_EQ(buffer.position, buffer.usedSize) << "the whole value is read";
        return out;
    }

    std::vector<uint8_t> bytes;
};

TEST_F(RollbackStreamTest, EveryPlainKindComesBackAsItWent)
{
    // The 64-bit number is larger than 32 bits can hold, so losing its upper half would show, and
    // -7 would show a lost sign.
    const RValue cases[] = {RValue(2.5), RValue(true), Text("kestrune"), Int32(-7), Int64(1234567890123LL),
        OfKind(VALUE_PTR, 0x1234), Undefined(), OfKind(VALUE_NULL), BoolHolding(0.0)};
    for (const RValue& value : cases) {
        // Names the kind in a failure message, as the cases share the same checks.
        SCOPED_TRACE(RValue::KindName(&value));
        const RValue back = RoundTrip(value);
        EXPECT_EQ(back.kind, value.kind);
        ExpectSameValue(back, value);
    }
}

TEST_F(RollbackStreamTest, StructsAndArraysComeBackWithTheirSharing)
{
    // The same struct is put under two names, so a writer that followed the members blindly would
    // produce two separate copies.
    WZObjectBase* shared = Struct();
    shared->AddReal("hp", 3, 0);
    WZObjectBase* outer = Struct();
    RValue sharedValue;
    RValue::SetObject(&sharedValue, shared);
    outer->AddValue("first", &sharedValue, 0);
    outer->AddValue("second", &sharedValue, 0);
    const RValue list = MakeArray({RValue(1.0), Text("two"), MakeArray({RValue(3.0)})});
    outer->AddValue("list", &list, 0);
    RValue value;
    RValue::SetObject(&value, outer);

    const RValue back = RoundTrip(value);
    ASSERT_EQ(back.Kind(), VALUE_OBJECT);
    WZObjectBase* copy = back.pObj;
    // The copy must be a new struct; getting the original back would mean nothing had been
    // rebuilt.
    EXPECT_NE(copy, outer);
    EXPECT_STREQ(copy->classText, "___struct___");
    RValue* first = copy->FindMember("first");
    RValue* second = copy->FindMember("second");
    ASSERT_EQ(first->Kind(), VALUE_OBJECT);
    EXPECT_EQ(first->pObj, second->pObj) << "one struct, shared";
    EXPECT_EQ(first->pObj->FindMember("hp")->val, 3.0);
    const RValue* copiedList = copy->FindMember("list");
    ASSERT_EQ(copiedList->Kind(), VALUE_ARRAY);
    ASSERT_EQ(copiedList->pRefArray->length, 3);
    EXPECT_STREQ(RValue::GetText(&copiedList->pRefArray->items[1]), "two");
    // The third item is itself an array, which shows that arrays nest.
    EXPECT_EQ(copiedList->pRefArray->items[2].pRefArray->items[0].val, 3.0);
}

TEST_F(RollbackStreamTest, AMissingArrayComesBackEmpty)
{
    // The value has the array kind but no array behind it. The reader supplies a real array of
    // length 0, so later code need not test for a null pointer.
    const RValue back = RoundTrip(OfKind(VALUE_ARRAY));
    ASSERT_EQ(back.Kind(), VALUE_ARRAY);
    ASSERT_NE(back.pRefArray, nullptr);
    EXPECT_EQ(back.pRefArray->length, 0);
}

TEST_F(RollbackStreamTest, InstanceReferencesFollowTheSection)
{
    ASSERT_TRUE(LoadListed({Managed("unit")}));
    CInstance* inside = Create(0);
    CInstance* outside = Create(0);
    // The id sits in the low bits below a fixed upper pattern; for id 100001 the whole value is
    // 0x7FF80000000186A1.
    const RValue toInside = Ref(static_cast<int64_t>(0x7FF8000000000000ull | static_cast<uint64_t>(inside->id)));
    const RValue toOutside = Ref(static_cast<int64_t>(0x7FF8000000000000ull | static_cast<uint64_t>(outside->id)));
    EXPECT_EQ(RoundTrip(toInside, {inside}).v64, toInside.v64);
    // A section that lists other instances turns the reference into undefined, while an empty
    // list, as in the next check, sets no such limit.
    EXPECT_EQ(RoundTrip(toOutside, {inside}).Kind(), VALUE_UNDEFINED) << "outside the section";
    EXPECT_EQ(RoundTrip(toOutside).v64, toOutside.v64) << "without a section the id itself";

    RValue self;
    RValue::SetObject(&self, inside);
    // A value pointing at the instance being written comes back as that same instance, not as a
    // copy of it.
    const RValue back = RoundTrip(self, {inside}, inside);
    EXPECT_EQ(back.pObj, inside);
    EXPECT_EQ(bytes.size(), 4u + 4 + 4 + 4 + 4) << "kind, null flag, object kind, -1, object index";
}

TEST_F(RollbackStreamTest, KindsWithoutAnEncodingReportOnBothSides)
{
    // RoundTrip also expects both calls to succeed and the buffer to be read to its end, so an
    // unsupported kind costs its own value but not the rest of the stream.
    const RValue back = RoundTrip(OfKind(VALUE_VEC3));
    EXPECT_EQ(back.Kind(), VALUE_UNDEFINED);
    // The reports come in the order of the work, the writer's first and the reader's second.
    ASSERT_EQ(Reports().size(), 2u);
    EXPECT_EQ(Reports()[0], "Can't serialize RValue with kind=4 (vec3).");
    EXPECT_EQ(Reports()[1], "Invalid RValue in deserialisation.");
}

TEST_F(RollbackStreamTest, UnsetVariablesAreNotWritten)
{
    WZObjectBase* object = Struct();
    object->AddReal("kept", 1, 0);
    // OwnVariable makes the variable, and the kind then marks it as having no value, so it exists
    // in the object but does not count as set.
    object->OwnVariable(Slot("gone"))->kind = VALUE_UNSET;
    RValue value;
    RValue::SetObject(&value, object);
    const RValue back = RoundTrip(value);
    EXPECT_NE(back.pObj->FindMember("kept"), nullptr);
    std::vector<RollbackVariable> variables;
    Rollback_SetVariables(back.pObj, &variables);
    // A count of 1 shows that the other variable did not come back with some set value, such as
    // undefined.
    EXPECT_EQ(variables.size(), 1u);
}

TEST_F(RollbackStreamTest, VariablesComeInAscendingSlotOrderHoweverSpread)
{
    // Made in a scrambled order; close together, across the placement's 64-slot words, and far apart.
    const std::vector<int32_t> cases[] = {
        {7},
        {19, 3, 11, 0, 18, 4, 1, 2, 17, 5, 16, 6, 15, 7, 14, 8, 13, 9, 12, 10},
        {255, 63, 128, 64, 0, 127, 191, 192},
        {256, 0, 100},
        {90000, 5, 70000, 300, 6},
    };
    for (const std::vector<int32_t>& slots : cases) {
        WZObjectBase* object = Struct();
        for (int32_t slot : slots)
            *object->OwnVariable(1000 + slot) = RValue(static_cast<double>(slot));
        std::vector<RollbackVariable> variables;
        Rollback_SetVariables(object, &variables);
        // The third case, for example, must come out as 1000, 1063, 1064, 1127, 1128, 1191, 1192
        // and 1255.
        std::vector<int32_t> sorted = slots;
        std::sort(sorted.begin(), sorted.end());
        // The sizes are asserted first, because the loop below indexes variables by the length of
        // sorted.
        ASSERT_EQ(variables.size(), sorted.size());
        for (size_t k = 0; k < sorted.size(); ++k) {
            EXPECT_EQ(variables[k].slot, 1000 + sorted[k]);
            EXPECT_EQ(variables[k].value->val, sorted[k]);
        }
    }
}

TEST_F(RollbackStreamTest, DamagedReferencesReportAndLeaveNothing)
{
    struct Case {
        std::vector<uint8_t> bytes;
        const char* report;
    };
    // kind 6, not null, struct, then the header.
    const Case cases[] = {
        {{6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 9, 0, 0, 0}, "RefID 9 has no object (malformed input?)."},
        {{6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, "Invalid ReferenceKind 7 (malformed input?)."},
        {{6, 0, 0, 0, 0, 0, 0, 0, 99, 0, 0, 0, 3, 0, 0, 0, 0}, "No idea how to create OBJECT_KIND=99."},
    };
    for (const Case& c : cases) {
        // Reports from the previous case are dropped, so the comparison at the end sees this case
        // alone.
        Reports().clear();
        Buffer_Standard buffer(const_cast<uint8_t*>(c.bytes.data()), static_cast<int>(c.bytes.size()), buffer_fixed, 1, false);
        BufferCheckedReader read{&buffer};
        RollbackDeserializer reader({});
        RValue out;
        // A damaged reference does not make ReadValue fail. The caller learns of it from the
        // report, and the value keeps the object kind with a null pointer, so pObj must be tested
        // before use.
        EXPECT_TRUE(reader.ReadValue(read, nullptr, nullptr, &out)) << c.report;
        EXPECT_EQ(out.Kind(), VALUE_OBJECT);
        EXPECT_EQ(out.pObj, nullptr);
        // Comparing the whole list also proves that one fault gives exactly one report.
        EXPECT_EQ(Reports(), std::vector<std::string>{c.report});
    }
}

TEST_F(RollbackStreamTest, PreferencesCarryAValueBothWays)
{
    WZObjectBase* object = Struct();
    object->AddString("colour", "red", 0);
    RValue value;
    RValue::SetObject(&value, object);
    PlayerPrefs prefs;
    PlayerPrefs_FromValue(&prefs, &value);
    // Converting a value marks the preferences as valid; a default-made PlayerPrefs, as a session
    // reset leaves behind, converts to undefined further down.
    EXPECT_TRUE(prefs.valid);
    RValue back;
    PlayerPrefs_ToValue(prefs, &back);
    ASSERT_EQ(back.Kind(), VALUE_OBJECT);
    EXPECT_STREQ(RValue::GetText(back.pObj->FindMember("colour")), "red");
    RValue none;
    PlayerPrefs_ToValue(PlayerPrefs{}, &none);
    EXPECT_EQ(none.Kind(), VALUE_UNDEFINED);
}

}  // namespace
