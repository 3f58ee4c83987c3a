// The core's own services records as start-up fills them: each upward call of a lower core layer
// reaches the layer that answers it.

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <vector>

#include "Files/Code/EventNames.h"
#include "Files/Code/Exception.h"
#include "Files/Code/JSConversions.h"
#include "Files/Code/Struct.h"
#include "Files/Code/With.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/Function/Function_Game.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/Services.h"

namespace {
using namespace world_test;

class CoreServicesTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Services_Install();
        ASSERT_TRUE(LoadObjects({Object("obj_a"), Object("obj_b")}));
    }

    void TearDown() override
    {
        Services_Clear();
        WorldTest::TearDown();
    }

    static RValue ObjectValue(WZObjectBase* object)
    {
        RValue value;
        value.pObj = object;
        value.kind = VALUE_OBJECT;
        return value;
    }
};

TEST_F(CoreServicesTest, AnInstanceConvertsToItsId)
{
    CInstance* instance = Create(0);
    const RValue value = ObjectValue(Instance_AsObject(instance));
    RValue out;
    EXPECT_EQ(JS_ToNumber(&out, &value, false), JS_STATUS_DONE);
    EXPECT_EQ(out.val, static_cast<double>(instance->id));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(CoreServicesTest, ADisposeMethodIsCalledOnItsObject)
{
    static std::vector<CInstance*> selves;
    selves.clear();
    const RValue method = ObjectValue(Method_CreateNative(
        [](RValue&, CInstance* self, CInstance*, int, RValue*) { selves.push_back(self); }, 0, false));
    RValue text;
    RValue::SetString(&text, "not callable");
    EXPECT_TRUE(g_ObjectServices.isCallable(&method));
    EXPECT_FALSE(g_ObjectServices.isCallable(&text));

    RValue holder;
    WZObjectBase* object = RValue_MakeStruct(&holder);
    g_ObjectServices.callMethod(object, &method);
    EXPECT_EQ(selves, std::vector<CInstance*>{Object_AsInstance(object)});
}

TEST_F(CoreServicesTest, ARaisedErrorIsThrownAsAScriptExceptionOnceTheVariableTablesExist)
{
    const ErrorReporter recorder = Error_SetReporter(nullptr);
    Error_SetVariableTablesExist(true);
    bool thrown = false;
    try {
        Error_Raise("boom");
    } catch (const WZKRLException&) {
        thrown = true;
    }
    Error_SetVariableTablesExist(false);
    Error_SetReporter(recorder);
    EXPECT_TRUE(thrown);
}

TEST_F(CoreServicesTest, WithStatementsVisitTheInstancesOfAnObject)
{
    CInstance* first = Create(1);
    CInstance* second = Create(1);
    Create(0);
    WithIterator iterator;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    const RValue target(1.0);
    std::vector<CInstance*> visited;
    if (WithIterator_Begin(&iterator, &self, &other, &target) > 0) {
        do
            visited.push_back(self);
        while (WithIterator_Next(&iterator, &self));
    }
    WithIterator_End(&iterator, &self, &other);
    EXPECT_EQ(visited, (std::vector<CInstance*>{second, first}));
}

TEST_F(CoreServicesTest, CollisionEventsNameTheirObject) { EXPECT_STREQ(Event_GetName(4, 1), " Step Eventobj_b"); }

TEST_F(CoreServicesTest, AGameEndIsSeenByTheScripts)
{
    EXPECT_FALSE(g_CodeServices.gameEndRequested());
    g_RoomChangeCode = ROOM_CHANGE_END;
    EXPECT_TRUE(g_CodeServices.gameEndRequested());
}

}  // namespace

TEST_F(CoreServicesTest, AStructsMembersConvertToJsonThroughTheJsonModule)
{
    RValue holder;
    WZObjectBase* object = RValue_MakeStruct(&holder);
    object->AddReal("x", 2.5, 0);
    object->AddString("name", "nes", 0);
    json_object* json = Struct_ToJSON(object);
    EXPECT_EQ(json_object_get_double(json_object_object_get(json, "x")), 2.5);
    EXPECT_STREQ(json_object_get_string(json_object_object_get(json, "name")), "nes");
    json_object_put(json);
}
