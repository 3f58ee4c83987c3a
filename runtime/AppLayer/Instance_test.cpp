/*
 * Exercises a typed view of instance variables on real instances of a test world. What a view
 * writes is checked by looking into the instance's own storage, and what it reads by its getters.
 * Where an instance is missing or a value needs converting, the runtime's own access through
 * krl::Value serves as the yardstick: both ways run in turn and must give equal results and equal
 * reports. Reports pile up in one shared list, so a test that compares them clears the list
 * between the two runs.
 */
#include <gtest/gtest.h>

#include <array>

#include "AppLayer/Context.h"
#include "AppLayer/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Variable/VariableWorld_test.h"

namespace {

// Covers the kinds Real, Int, Bool, Text, Array and Any. The last name ends in an underscore
// because public is a C++ keyword; the variable itself is stored as "public".
#define TEST_LABEL_VARIABLES(X)                                                                                        \
    X(inst_speed, Real)                                                                                                \
    X(inst_frames, Int)                                                                                                \
    X(inst_shown, Bool)                                                                                                \
    X(inst_text, Text)                                                                                                 \
    X(inst_trail, Array)                                                                                               \
    X(inst_colour, Any)                                                                                                \
    X(public_, Bool)
KRL_INSTANCE(TestLabel, TEST_LABEL_VARIABLES)

using variable_test::OBJ_BASE;

class InstanceVariablesTest : public variable_test::VariableWorldTest {
protected:
    static krl::Value IdOf(const CInstance* instance) { return krl::Value(static_cast<double>(instance->id)); }

    // Looks past the view into the instance's own variables. Null means that nothing was stored
    // there under the name: asking for the slot may register the name, but gives the instance no
    // value.
    static const RValue* Stored(CInstance* instance, const char* name)
    {
        return Instance_AsObject(instance)->FindVariable(Variable_FindOrAddSlot(nullptr, name));
    }
};

}  // namespace

TEST_F(InstanceVariablesTest, EachAccessorStoresItsKindInTheViewedInstanceOnly)
{
    CInstance* first = Create(OBJ_BASE);
    CInstance* second = Create(OBJ_BASE);
    TestLabel label(IdOf(first));
    label.set_inst_speed(0.25);
    label.set_inst_frames(-3);
    label.set_inst_shown(true);
    label.set_inst_text("7");
    // Setting element 1 of a variable that was never set makes the array, with length 2 since
    // element 0 has to exist as well.
    label.set_inst_trail(1, 40);
    label.set_inst_colour(krl::Value("red"));
    label.set_public_(true);
    TestLabel(IdOf(second)).set_inst_speed(9);

    ASSERT_NE(Stored(first, "inst_speed"), nullptr);
    EXPECT_EQ(Stored(first, "inst_speed")->val, 0.25);
    // An Int is stored as a real, so -3 lies there as -3.0; the kind in the list shapes the
    // accessors, not a separate integer storage.
    EXPECT_EQ(Stored(first, "inst_frames")->Kind(), VALUE_REAL);
    EXPECT_EQ(Stored(first, "inst_frames")->val, -3.0);
    EXPECT_EQ(Stored(first, "inst_shown")->Kind(), VALUE_BOOL);
    EXPECT_EQ(Stored(first, "inst_text")->Kind(), VALUE_STRING);
    ASSERT_EQ(Stored(first, "inst_trail")->Kind(), VALUE_ARRAY);
    EXPECT_EQ(Stored(first, "inst_trail")->pRefArray->length, 2);
    EXPECT_EQ(Stored(first, "inst_colour")->Kind(), VALUE_STRING);
    ASSERT_NE(Stored(first, "public"), nullptr);
    EXPECT_EQ(Stored(first, "public")->Kind(), VALUE_BOOL);
    EXPECT_EQ(Stored(second, "inst_speed")->val, 9.0);
    // The second instance never got this variable: a write through one view must not reach another
    // instance of the same object.
    EXPECT_EQ(Stored(second, "inst_frames"), nullptr);

    EXPECT_EQ(label.inst_speed(), 0.25);
    EXPECT_EQ(label.inst_frames(), -3);
    EXPECT_TRUE(label.inst_shown());
    EXPECT_EQ(label.inst_text(), "7");
    EXPECT_EQ(label.inst_trail(1).Real(), 40.0);
    EXPECT_EQ(label.inst_colour().Text(), "red");
    EXPECT_TRUE(label.public_());
    EXPECT_TRUE(Reports().empty());

    // Read as krl::Value reads what a script stored there.
    label.set_inst_colour(krl::Value(2.9));
    // The getter cuts the fraction off, so 2.9 gives 2 and not 3. A new view of the same id reads
    // what the first one wrote, as the values live in the instance.
    EXPECT_EQ(TestLabel(IdOf(first)).get(TestLabel::Var::inst_colour).Int(), 2);
    // Written without the view, a text can land in a variable listed as Int. The getter converts
    // it when reading, so "12" gives 12 with no report.
    krl::Value(IdOf(first)).SetMember("inst_frames", krl::Value("12"));
    EXPECT_EQ(label.inst_frames(), 12);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(InstanceVariablesTest, HandlesNameTheVariablesOfTablesWithOrWithoutTheirKind)
{
    CInstance* instance = Create(OBJ_BASE);
    TestLabel label(IdOf(instance));
    label.set(TestLabel::Var::inst_frames, 5);
    label.set(TestLabel::Var::inst_text, "five");
    EXPECT_EQ(label.inst_frames(), 5);
    EXPECT_EQ(label.get(TestLabel::Var::inst_text), "five");

    // A table of variables of several kinds, reached as values.
    constexpr std::array<krl::Variable<TestLabel>, 3> TABLE{
        TestLabel::Var::inst_speed, TestLabel::Var::inst_shown, TestLabel::Var::inst_colour};
    // The index is the name's place in the list, so the loop stores 0 in inst_speed, 2 in
    // inst_shown and 5 in inst_colour. set_value stores the value as it comes: inst_shown ends up
    // a real although it is listed as Bool.
    for (const krl::Variable<TestLabel>& variable : TABLE)
        label.set_value(variable, krl::Value(variable.index));
    EXPECT_EQ(Stored(instance, "inst_shown")->Kind(), VALUE_REAL);
    EXPECT_EQ(label.value(TABLE[2]).Real(), TestLabel::Index::inst_colour);
    EXPECT_EQ(label.inst_speed(), TestLabel::Index::inst_speed);

    // An Array variable refuses a whole value of another kind before anything is written, so there
    // is one report and the variable stays unset.
    label.set(TestLabel::Var::inst_trail, krl::Value(3));
    EXPECT_EQ(Reports(), std::vector<std::string>{"instance variable inst_trail holds arrays, not a number"});
    EXPECT_EQ(Stored(instance, "inst_trail"), nullptr);
}

TEST_F(InstanceVariablesTest, AccessUsesTheIdTheLoaderGaveTheName)
{
    CInstance* instance = Create(OBJ_BASE);
    NameRecord& record = krl::VariableName<"inst_speed">();
    const int32_t saved = record.id;
    // The id of another name: only an access by id reaches that name's variable.
    record.id = Variable_FindOrAddSlot(nullptr, "inst_elsewhere");
    TestLabel(IdOf(instance)).set_inst_speed(4);
    // The record is shared by every user of the name in the program, so its id is put back before
    // the assertions, where a failing ASSERT would leave the test early.
    record.id = saved;
    ASSERT_NE(Stored(instance, "inst_elsewhere"), nullptr);
    EXPECT_EQ(Stored(instance, "inst_elsewhere")->val, 4.0);
    EXPECT_EQ(Stored(instance, "inst_speed"), nullptr);
}

TEST_F(InstanceVariablesTest, AMissingInstanceIsReportedAsTheRuntimeReportsIt)
{
    const krl::Value gone(123456.0);
    TestLabel label(gone);
    // One write, then one read: the runtime's accesses below follow in the same order, because the
    // two report lists are compared entry by entry.
    label.set_inst_speed(1);
    const krl::Value read = label.inst_colour();
    const std::vector<std::string> reported = Reports();
    Reports().clear();
    gone.SetMember("inst_speed", 1);
    EXPECT_EQ(gone.Member("inst_colour").Raw().Kind(), read.Raw().Kind());
    EXPECT_EQ(Reports(), reported);
}

TEST_F(InstanceVariablesTest, SelfIsTheRunningInstanceAndNooneOutsideOfAny)
{
    EXPECT_EQ(krl::Self().Real(), -4.0);
    CInstance* instance = Create(OBJ_BASE);
    {
        // The frame makes the instance the running one until the block ends; after that Self is
        // noone again.
        const krl::Frame frame("instance_test", __LINE__, instance, nullptr);
        EXPECT_EQ(krl::Self().Real(), instance->id);
        TestLabel(krl::Self()).set_inst_frames(2);
    }
    EXPECT_EQ(Stored(instance, "inst_frames")->val, 2.0);
    EXPECT_EQ(krl::Self().Real(), -4.0);
}

TEST_F(InstanceVariablesTest, AViewKeptAcrossChangesOfTheWorldSeesWhatTheRuntimeSees)
{
    CInstance* viewed = Create(OBJ_BASE);
    CInstance* other = Create(OBJ_BASE);
    const krl::Value id = IdOf(viewed);
    TestLabel label(id);
    label.set_inst_speed(1);

    // Another instance goes; a variable is made behind the view's back.
    m_room->RemoveInstance(other, true);
    // The view has kept its instance since the first write. Once an id has left the hash it must
    // look its own up again, and still reach the same instance.
    label.set_inst_speed(2);
    EXPECT_EQ(Stored(viewed, "inst_speed")->val, 2.0);
    id.SetMember("inst_text", krl::Value("made later"));
    EXPECT_EQ(label.inst_text(), "made later");
    EXPECT_TRUE(Reports().empty());

    // Destroyed and not yet taken out of the room, then taken out (and deleted, the collector off):
    // each time the view reads and writes what the runtime's own access does.
    const auto expectAsTheRuntime = [&] {
        Reports().clear();
        label.set_inst_speed(3);
        const krl::Value read = label.value(TestLabel::Var::inst_speed);
        const std::vector<std::string> reported = Reports();
        Reports().clear();
        id.SetMember("inst_speed", 3);
        EXPECT_EQ(id.Member("inst_speed").Raw().Kind(), read.Raw().Kind());
        EXPECT_EQ(Reports(), reported);
    };
    // The flag takes no id out of the hash, so the removal count gives no hint: the view has to
    // notice the state from the kept instance itself.
    viewed->flags |= INSTANCE_FLAG_DESTROY_PENDING;
    expectAsTheRuntime();
    // Still the 2 from before: neither the view's write of 3 nor the runtime's reached the
    // instance.
    EXPECT_EQ(Stored(viewed, "inst_speed")->val, 2.0);
    // After this the pointer may no longer be followed, so the last comparison goes by id alone.
    // The view likewise compares the removal count before it touches the instance it kept.
    m_room->RemoveInstance(viewed, true);
    expectAsTheRuntime();
}

TEST_F(InstanceVariablesTest, AViewOfAnIdMadeBeforeItsInstanceFindsTheInstanceOnceMade)
{
    // Names the id that the Create below hands out; another instance made in between would take it
    // instead.
    TestLabel label(krl::Value(static_cast<double>(g_Instances.nextId + 1)));
    // This read finds no instance, and the view must not remember that: the write after Create has
    // to look again.
    EXPECT_EQ(label.inst_speed(), 0.0);
    Reports().clear();
    CInstance* made = Create(OBJ_BASE);
    label.set_inst_speed(5);
    EXPECT_EQ(Stored(made, "inst_speed")->val, 5.0);
    EXPECT_EQ(label.inst_speed(), 5.0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(InstanceVariablesTest, ANumberReadConvertsAndReportsAsTheReadOfTheWholeValue)
{
    // The typed getters read numbers without making a Value: they must answer and report as the
    // whole value read and then converted, whatever the variable holds or when it cannot be read.
    CInstance* viewed = Create(OBJ_BASE);
    const struct {
        const char* what;
        krl::Value instance;
        krl::Value stored;  // undefined: nothing stored
    } cases[] = {
        {"a gone instance", krl::Value(123456.0), krl::Value()},
        {"a text instead of an instance", krl::Value("label"), krl::Value()},
        {"a variable never set", IdOf(viewed), krl::Value()},
        {"a real", IdOf(viewed), krl::Value(2.75)},
        {"a bool", IdOf(viewed), krl::Value(true)},
        {"a text", IdOf(viewed), krl::Value("7")},
        {"an array", IdOf(viewed), krl::Value::Array({1})},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        TestLabel label(each.instance);
        if (each.stored.Raw().Kind() != VALUE_UNDEFINED) {
            // The same value goes unconverted into all three variables, so each getter meets each
            // kind. The real 2.75, for example, has to read as 2.75, as 2 and as true.
            label.set_value(TestLabel::Var::inst_speed, each.stored);
            label.set_value(TestLabel::Var::inst_frames, each.stored);
            label.set_value(TestLabel::Var::inst_shown, each.stored);
        }
        // Both reads come in as callables, so that neither runs before the list is cleared for it.
        // The typed read goes first and its reports are set aside, then the whole value is read
        // and converted for comparison.
        const auto expectAsTheWholeValue = [&](auto typed, auto whole) {
            Reports().clear();
            const auto read = typed();
            const std::vector<std::string> reported = Reports();
            Reports().clear();
            EXPECT_EQ(read, whole());
            EXPECT_EQ(Reports(), reported);
        };
        expectAsTheWholeValue(
            [&] { return label.inst_speed(); }, [&] { return label.value(TestLabel::Var::inst_speed).Real(); });
        expectAsTheWholeValue(
            [&] { return label.inst_frames(); }, [&] { return label.value(TestLabel::Var::inst_frames).Int(); });
        expectAsTheWholeValue(
            [&] { return label.inst_shown(); }, [&] { return label.value(TestLabel::Var::inst_shown).Truthy(); });
    }
}
