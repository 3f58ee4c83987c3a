#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "AppLayer/Controller.h"
#include "Files/GameData/GameDataGlobals.h"
#include "Files/Value/String.h"
#include "Files/Variable/VariableOnId.h"
#include "Files/Variable/VariableWorld_test.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {

// x is the instances' built-in property: it has no slot and goes the runtime's way every time.
#define TEST_CONTROLLER_VARIABLES(X)                                                                                   \
    X(chrTile, Real)                                                                                                   \
    X(modified, Bool)                                                                                                  \
    X(projectName, Text)                                                                                               \
    X(undoSizes, Array)                                                                                                \
    X(clipboard, Any)                                                                                                  \
    X(x, Real)                                                                                                         \
    X(tileCount, Int)
KRL_CONTROLLER(TestController, TEST_CONTROLLER_VARIABLES)

using variable_test::OBJ_BASE;
using variable_test::OBJ_CHILD;

bool GetX(CInstance* self, int, RValue* out)
{
    *out = static_cast<double>(self->x);
    return true;
}

bool SetX(CInstance* self, int, RValue* value)
{
    self->x = static_cast<float>(value->ToReal());
    return true;
}

class ControllerTest : public variable_test::VariableWorldTest {
protected:
    void SetUp() override
    {
        VariableWorldTest::SetUp();
        Variable_BuiltIn_ClearTable();
        Variable_BuiltIn_Add("x", GetX, SetX);
        Variable_BuiltIn_RecordInstanceCount();
    }
    void TearDown() override
    {
        Variable_BuiltIn_ClearTable();
        VariableWorldTest::TearDown();
    }

    // What the loader does with the program's variable records at every load.
    void Load()
    {
        CompiledLink link{};
        m_program.Fill(&link);
        GameData_LinkCompiledNames(&link);
    }

    // The id the loader gives a name, seen from the runtime's side.
    static int Id(const char* name) { return Variable_FindOrAddLinkName(name); }

    static const RValue* Stored(CInstance* instance, const char* name)
    {
        return Instance_AsObject(instance)->FindVariable(Id(name));
    }

    static void Store(CInstance* instance, const char* name, const RValue& value)
    {
        Variable_SetOnObject(Instance_AsObject(instance), Id(name), ARRAY_INDEX_NONE, &value);
    }

    krl::Program m_program;
    TestController g{"obj_base", m_program};
};

}  // namespace

TEST_F(ControllerTest, EachAccessorStoresItsKindInTheInstanceVariable)
{
    CInstance* controller = Create(OBJ_BASE);
    Load();
    g.set_chrTile(12.5);
    g.set_modified(true);
    g.set_projectName("smb.qor");
    g.set_undoSizes(2, 4096);
    g.set_clipboard(krl::Value(7));
    g.set_x(40);

    ASSERT_NE(Stored(controller, "chrTile"), nullptr);
    EXPECT_EQ(Stored(controller, "chrTile")->Kind(), VALUE_REAL);
    EXPECT_EQ(Stored(controller, "chrTile")->val, 12.5);
    EXPECT_EQ(Stored(controller, "modified")->Kind(), VALUE_BOOL);
    EXPECT_EQ(Stored(controller, "modified")->val, 1.0);
    EXPECT_EQ(Stored(controller, "projectName")->Kind(), VALUE_STRING);
    EXPECT_STREQ(RValue::GetText(Stored(controller, "projectName")), "smb.qor");
    const RValue* sizes = Stored(controller, "undoSizes");
    ASSERT_EQ(sizes->Kind(), VALUE_ARRAY);
    EXPECT_EQ(sizes->pRefArray->length, 3);
    EXPECT_EQ(sizes->pRefArray->items[2].val, 4096.0);
    EXPECT_EQ(Stored(controller, "clipboard")->val, 7.0);
    EXPECT_EQ(controller->x, 40.0f);
    EXPECT_EQ(Stored(controller, "x"), nullptr);

    EXPECT_EQ(g.chrTile(), 12.5);
    EXPECT_TRUE(g.modified());
    EXPECT_EQ(g.projectName(), "smb.qor");
    EXPECT_EQ(g.undoSizes(2).Real(), 4096.0);
    EXPECT_EQ(g.undoSizes().Raw().pRefArray, sizes->pRefArray);
    EXPECT_EQ(g.clipboard().Real(), 7.0);
    EXPECT_EQ(g.x(), 40.0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ControllerTest, WritesOfOtherCodeAreSeenAndConvertedAsTheRuntimeConverts)
{
    CInstance* controller = Create(OBJ_BASE);
    Load();
    g.set_chrTile(1);
    g.set_modified(false);
    // Other code (a script, the preferences reader) writes the same variables behind the binding.
    Store(controller, "chrTile", RValue(3.0));
    Store(controller, "modified", RValue(0.75));
    EXPECT_EQ(g.chrTile(), 3.0);
    EXPECT_TRUE(g.modified());

    krl::Value text("17");
    Store(controller, "chrTile", text.Raw());
    EXPECT_EQ(g.chrTile(), 17.0);
    Store(controller, "modified", RValue(true));
    g.set_chrTile(2);  // over a counted string: the runtime's store releases it
    EXPECT_EQ(Stored(controller, "chrTile")->Kind(), VALUE_REAL);
    EXPECT_EQ(g.chrTile(), 2.0);
    EXPECT_TRUE(Reports().empty());

    Store(controller, "chrTile", krl::Value("tile").Raw());
    EXPECT_EQ(g.chrTile(), 0.0);
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(ControllerTest, AnIntVariableHoldsARealAndReadsItAsTheScriptsIntConversion)
{
    CInstance* controller = Create(OBJ_BASE);
    Load();
    g.set_tileCount(-7);
    ASSERT_NE(Stored(controller, "tileCount"), nullptr);
    EXPECT_EQ(Stored(controller, "tileCount")->Kind(), VALUE_REAL);
    EXPECT_EQ(Stored(controller, "tileCount")->val, -7.0);
    EXPECT_EQ(g.tileCount(), -7);

    // What scripts, the preferences reader or a project file may have stored there.
    struct Case {
        krl::Value stored;
        int read;
    };
    const Case cases[] = {
        {krl::Value(2.9), 2},
        {krl::Value(-2.9), -2},
        {krl::Value(true), 1},
        {krl::Value(3e9), INT32_MIN},
        {krl::Value(std::nan("")), INT32_MIN},
        {krl::Value("17"), 17},
        {krl::Value("2.5"), 2},
        {krl::Value("  -12x"), -12},
    };
    for (const Case& c : cases) {
        Store(controller, "tileCount", c.stored.Raw());
        EXPECT_EQ(g.tileCount(), c.read) << c.stored.Text();
        EXPECT_EQ(g.tileCount(), c.stored.Int()) << c.stored.Text();
    }
    EXPECT_TRUE(Reports().empty());

    // Over a counted string the store goes the runtime's way and still leaves a real.
    g.set_tileCount(4);
    EXPECT_EQ(Stored(controller, "tileCount")->Kind(), VALUE_REAL);
    EXPECT_EQ(Stored(controller, "tileCount")->val, 4.0);

    Store(controller, "tileCount", krl::Value("tile").Raw());
    EXPECT_EQ(g.tileCount(), 0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"unable to convert string \"tile\" to integer"});
}

TEST_F(ControllerTest, HandlesReachTheVariablesTheyNameWithOrWithoutTheirKind)
{
    CInstance* controller = Create(OBJ_BASE);
    Load();
    g.set(TestController::Var::tileCount, 9);
    g.set(TestController::Var::projectName, "smb.qor");
    EXPECT_EQ(g.tileCount(), 9);
    EXPECT_EQ(g.get(TestController::Var::projectName), "smb.qor");
    EXPECT_EQ(g.get(TestController::Var::tileCount), 9);

    // A table of several kinds: each value is stored as it is, as a script's assignment stores it.
    constexpr krl::Variable<TestController> TABLE[]
        = {TestController::Var::chrTile, TestController::Var::modified, TestController::Var::clipboard};
    for (const krl::Variable<TestController>& variable : TABLE)
        g.set_value(variable, krl::Value("text"));
    EXPECT_EQ(Stored(controller, "modified")->Kind(), VALUE_STRING);
    EXPECT_EQ(g.value(TABLE[0]).Text(), "text");
    g.set_value(TestController::Var::modified, krl::Value(true));
    EXPECT_EQ(Stored(controller, "modified")->Kind(), VALUE_BOOL);
    EXPECT_TRUE(g.get(TestController::Var::modified));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ControllerTest, AnArrayVariableTakesOnlyArrays)
{
    CInstance* controller = Create(OBJ_BASE);
    Load();
    g.set_undoSizes(0, 1);
    const krl::Value sizes = g.undoSizes();
    g.set_undoSizes(1, 2);
    g.set_undoSizes(krl::Value(3));
    EXPECT_EQ(Reports(), std::vector<std::string>{"controller variable undoSizes holds arrays, not a number"});
    ASSERT_EQ(Stored(controller, "undoSizes")->Kind(), VALUE_ARRAY);
    EXPECT_EQ(Stored(controller, "undoSizes")->pRefArray->length, 2);

    g.set_clipboard(sizes);
    g.set_undoSizes(g.clipboard());
    EXPECT_EQ(g.undoSizes().Raw().pRefArray, sizes.Raw().pRefArray);
    EXPECT_EQ(g.undoSizes(0).Real(), 1.0);

    // An element read keeps its own counted copy: the text outlives the element it was read from.
    g.set_undoSizes(1, krl::Value("first"));
    const krl::Value first = g.undoSizes(1);
    EXPECT_EQ(first.Raw().pRefString->refCount, 2);
    g.set_undoSizes(1, krl::Value("second"));
    EXPECT_EQ(first.Raw().pRefString->refCount, 1);
    EXPECT_EQ(first.Text(), "first");
}

TEST_F(ControllerTest, FailuresAreTheRuntimesReportsAndGiveNeutralValues)
{
    // Before the loader has filled the records no variable can be reached.
    EXPECT_EQ(g.chrTile(), 0.0);
    g.set_modified(true);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"controller variable chrTile of object obj_base is not linked to the game data",
            "controller variable modified of object obj_base is not linked to the game data"}));

    Reports().clear();
    Load();
    const std::string noInstance = "Unable to find any instance for object index '0' name 'obj_base'";
    EXPECT_EQ(g.chrTile(), 0.0);
    g.set_chrTile(1);
    EXPECT_EQ(Reports(), std::vector<std::string>(2, noInstance));

    Reports().clear();
    Create(OBJ_BASE);
    EXPECT_FALSE(g.modified());
    EXPECT_EQ(g.projectName(), "");
    EXPECT_EQ(g.clipboard().Raw().Kind(), VALUE_UNDEFINED);
    const std::string unset
        = "Variable Get 0 (" + std::to_string(Id("modified")) + ", " + std::to_string(INT_MIN) + ")";
    ASSERT_EQ(Reports().size(), 3u);
    EXPECT_EQ(Reports()[0], unset);
}

TEST_F(ControllerTest, TheBindingFollowsTheControllerInstance)
{
    CInstance* first = Create(OBJ_BASE);
    Load();
    g.set_chrTile(1);

    // The controller goes (and, with the collector off, is deleted at once); a new one comes.
    m_room->RemoveInstance(first, true);
    CInstance* second = Create(OBJ_BASE);
    Store(second, "chrTile", RValue(2.0));
    EXPECT_EQ(g.chrTile(), 2.0);
    g.set_chrTile(3);
    EXPECT_EQ(Stored(second, "chrTile")->val, 3.0);

    // Deactivated, it is no longer found by object index.
    second->flags |= INSTANCE_FLAG_DEACTIVATED;
    EXPECT_EQ(g.chrTile(), 0.0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Unable to find any instance for object index '0' name 'obj_base'"});
    second->flags &= ~INSTANCE_FLAG_DEACTIVATED;
    EXPECT_EQ(g.chrTile(), 3.0);

    // Changed into another object, it is no longer the controller: the runtime finds the next one.
    CInstance* third = Create(OBJ_CHILD);
    Store(third, "chrTile", RValue(4.0));
    second->SetObjectIndex(variable_test::OBJ_OTHER, true);
    EXPECT_EQ(g.chrTile(), 4.0);
}

TEST_F(ControllerTest, ANewLoadBindsAfresh)
{
    CInstance* first = Create(OBJ_BASE);
    Load();
    g.set_chrTile(1);

    // The next pass of the restart loop: everything goes, ids start over, the loader runs again.
    m_room->RemoveInstance(first, true);
    g_Instances.nextId = INSTANCE_ID_FIRST;
    Load();
    CInstance* again = Create(OBJ_BASE);
    ASSERT_EQ(again->id, INSTANCE_ID_FIRST + 1);
    Store(again, "chrTile", RValue(5.0));
    EXPECT_EQ(g.chrTile(), 5.0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ControllerTest, ABoundVariableOfAnyKindReadsAndReportsAsTheAccessByObjectIndex)
{
    CInstance* controller = Create(OBJ_BASE);
    CInstance* other = Create(variable_test::OBJ_OTHER);
    Load();
    g.set_undoSizes(1, 7);
    g.set_projectName("smb.qor");
    // Another instance leaving the id hash makes the binding look again, and keep what it finds.
    m_room->RemoveInstance(other, true);
    Store(controller, "projectName", krl::Value("other.qor").Raw());
    EXPECT_EQ(g.projectName(), "other.qor");
    EXPECT_EQ(g.undoSizes(1).Real(), 7.0);
    EXPECT_TRUE(Reports().empty());

    // Out of range: the runtime's own report of that read, and the getter's neutral value.
    EXPECT_EQ(g.undoSizes(5).Raw().Kind(), VALUE_UNDEFINED);
    const std::vector<std::string> reported = Reports();
    Reports().clear();
    RValue out;
    EXPECT_FALSE(Variable_GetOnIdChecked(OBJ_BASE, Id("undoSizes"), 5, &out));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(Reports(), reported);
}
