// The core's own services records as start-up fills them: each upward call of a lower core layer
// reaches the layer that answers it.

#include <gtest/gtest.h>
#include <json-c/json.h>
#include <pthread.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Files/BuiltInVariable/BuiltIn_Init.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/EventNames.h"
#include "Files/Code/Exception.h"
#include "Files/Code/With.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/Font/Font.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/Graphics/Graphics_GifWriter.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/IO/Dialog.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Services.h"
#include "Files/Script/Code.h"
#include "Files/Services/Services.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/TimeSource/TimeSource.h"
#include "Files/VM/VM_Assembler_test.h"
#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_NativeStack.h"
#include "Files/Value/JSConversions.h"
#include "Files/Value/Struct.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"
#include "platform/null/scripted_dialogs.h"

namespace {
using namespace world_test;

// Runs each test in a small world with the real install routines applied, so a call made in a
// lower layer travels through the records to its actual provider.
class CoreServicesTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Services_Install();
        // The order fixes the indices the tests use: obj_a is 0 and obj_b is 1, so Create(1) makes
        // an obj_b.
        ASSERT_TRUE(LoadObjects({Object("obj_a"), Object("obj_b")}));
    }

    void TearDown() override
    {
        // Tear-down mirrors set-up: the services go first, while the world they reach into still
        // stands.
        Services_Clear();
        WorldTest::TearDown();
    }

    // Wraps an object by setting the two fields directly; the kind must match, as it tells readers
    // to use pObj.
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
    // The conversion is asked of the value layer, which has no knowledge of instances and gets the
    // id through the object record. The empty report list then shows that it was not treated as a
    // failed conversion.
    EXPECT_EQ(JS_ToNumber(&out, &value, false), JS_STATUS_DONE);
    EXPECT_EQ(out.val, static_cast<double>(instance->id));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(CoreServicesTest, AnInstanceLeavingTheRootsTakesItsBodyOutOfTheWorld)
{
    m_room->physicsWorld = new CPhysicsWorld(0.1f, 60);
    CPhysicsFixture* fixture = PhysicsFixture_Create();
    fixture->SetCircleShape(1.0f);
    CInstance* instance = Create(0);
    // An assertion rather than an expectation: if the binding failed, the instance would have no
    // body and the checks after the release would pass without proving anything.
    ASSERT_EQ(m_room->physicsWorld->BindFixture(fixture, instance, 0, 0, false), 0);
    g_ObjectServices.releaseInstancePhysics(instance);
    EXPECT_EQ(instance->physicsBody, nullptr);
    EXPECT_EQ(m_room->physicsWorld->world.GetBodyCount(), 0);
    // Fixtures are kept in a map outside the room, so it is emptied here to keep this one from
    // reaching later tests.
    PhysicsFixtureMap_Clear();
}

TEST_F(CoreServicesTest, ADisposeMethodIsCalledOnItsObject)
{
    // The list is static so that the native callback, a lambda without captures, can reach it. It
    // therefore survives the test and has to be cleared first, or a repeated run would see the old
    // entries.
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
    // Comparing with a list of one checks two things: the method ran exactly once, and its self
    // was the struct rather than null or another object.
    EXPECT_EQ(selves, std::vector<CInstance*>{Object_AsInstance(object)});
}

TEST_F(CoreServicesTest, AMethodOfBytecodeRunsInTheInterpreter)
{
    vm_test::Assembler assembled;
    // The smallest unit that yields a result: push 3.0, convert the double to a variable, return
    // it.
    assembled.PushD(3.0).Conv(VM_DOUBLE, VM_VAR).Ret();
    // An index no table has, flagged so that the unit stays out of the global list.
    CCode code(static_cast<int32_t>(CODE_INDEX_FLAG | 0x7FFFFF), 0);
    code.vmBuffer = new VMBuffer(assembled.bytes.data(), static_cast<int32_t>(assembled.bytes.size()), 0, 0, false);
    RValue method;
    // The method refers to a code object on this stack frame. It is declared before the method
    // value, so it is destroyed after it.
    RValue_MakeScriptRef(&method)->code = &code;
    RValue result;
    // Self and other are null, which works here because the bytecode touches no instance.
    EXPECT_EQ(Method_CallValue(nullptr, nullptr, &result, &method, 0, nullptr), JS_STATUS_DONE);
    EXPECT_EQ(result.val, 3.0);
}

TEST_F(CoreServicesTest, ARaisedErrorIsThrownAsAScriptExceptionOnceTheVariableTablesExist)
{
    // The recorder that the fixture's world put in place is taken out, so that raising follows the
    // normal route; it is kept to be put back below.
    const ErrorReporter recorder = Error_SetReporter(nullptr);
    Error_SetVariableTablesExist(true);
    bool thrown = false;
    try {
        Error_Raise("boom");
    } catch (const WZKRLException&) {
        thrown = true;
    }
    // Both settings are global, so they are restored before the outcome, held in a flag, is
    // checked.
    Error_SetVariableTablesExist(false);
    Error_SetReporter(recorder);
    EXPECT_TRUE(thrown);
}

TEST_F(CoreServicesTest, WithStatementsVisitTheInstancesOfAnObject)
{
    CInstance* first = Create(1);
    CInstance* second = Create(1);
    // An instance of the other object is present so that a walk over the whole room would fail the
    // comparison.
    Create(0);
    WithIterator iterator;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    const RValue target(1.0);
    std::vector<CInstance*> visited;
    // Begin already sets self to the first instance, hence the do loop: the body runs before the
    // first Next. With a result of 0 or less there is no instance to visit, and the loop must be
    // skipped.
    if (WithIterator_Begin(&iterator, &self, &other, &target) > 0) {
        do
            visited.push_back(self);
        while (WithIterator_Next(&iterator, &self));
    }
    // End is called whether or not the loop ran, as it closes what Begin opened in self and other.
    WithIterator_End(&iterator, &self, &other);
    // The newest instance comes first: the second one created is visited before the first.
    EXPECT_EQ(visited, (std::vector<CInstance*>{second, first}));
}

TEST_F(CoreServicesTest, ThePointTestIsTheInstances)
{
    // No sprite service: the instance is its position, and a point never lies on it.
    CInstance* instance = Create(0, 12, 34);
    EXPECT_FALSE(g_EngineFrameServices.collisionPoint(instance, 12, 34, false));
}

// The number 1 is the index of obj_b, whose name is appended to the event's text without a space.
TEST_F(CoreServicesTest, CollisionEventsNameTheirObject) { EXPECT_STREQ(Event_GetName(4, 1), " Step Eventobj_b"); }

// ---- Message boxes ----

// The runtime's own faults reach the engine's message box, titled with the window's caption.
TEST_F(CoreServicesTest, FaultsOfTheRuntimeAreShownInTheMessageBox)
{
    platform::ScriptedDialogs dialogs;
    Dialog_SetBackend(&dialogs);
    Window_SetCaption("Vornalt");

    // The loop starts from however many variables are registered already and stops exactly at the
    // limit, so the next addition is the first that cannot fit.
    while (Variable_BuiltIn_Count() < BUILTIN_VARIABLE_LIMIT)
        Variable_BuiltIn_Add("filler", nullptr, nullptr);
    Variable_BuiltIn_Add("one_too_many", nullptr, nullptr);
    GR_D3D_CheckResult(platform::gpu::Result::Failed, "CreateBuffer", "device.cpp", 7);

    // The backend is a local of this test, so the global pointer to it must be withdrawn before
    // the test returns.
    Dialog_SetBackend(nullptr);
    Window_SetCaption("");
    // The filler entries are thrown away and the regular table is built again; otherwise later
    // tests would find it full.
    Variable_BuiltIn_ClearTable();
    Variable_BuiltIn_Init();
    // A failing call is reported once per device: the next test's is reported anew.
    GR_D3D_Finish();
    // The list is indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[0].kind, platform::DialogKind::Message);
    EXPECT_EQ(dialogs.Shown()[0].caption, "Vornalt");
    EXPECT_EQ(dialogs.Shown()[0].text, "INTERNAL ERROR: Adding too many variables");
    // Finding the text at position 0, with the search limited to that position, makes this a
    // prefix test: what follows the call's name is left open. The code 0x80004005 is E_FAIL.
    EXPECT_EQ(dialogs.Shown()[1].text.rfind("Win32 function failed: HRESULT: 0x80004005\n\nCall: CreateBuffer", 0), 0u)
        << dialogs.Shown()[1].text;
}

// Every message box it shows, as a line on standard error: the overflow ends the process.
class PrintedDialogs : public platform::ScriptedDialogs {
public:
    platform::DialogAnswer Run(const platform::DialogRequest& request) override
    {
        // A death test sees its child process through the exit code and standard error, so a
        // request merely recorded in memory would be lost with the child.
        std::fprintf(stderr, "message box: %s\n", request.text.c_str());
        return {};
    }
};

TEST_F(CoreServicesTest, ANativeStackOverflowIsShownInTheMessageBoxBeforeTheEnd)
{
    // The threadsafe style runs the test binary anew for the child instead of carrying on from a
    // plain fork, which suits a body that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected exit code 1 must come from the overflow itself: if the check let the thread go
    // on, the body would end with code 0 and fail the test. The message is matched as a regular
    // expression, so its dots match any character.
    EXPECT_EXIT(
        {
            static PrintedDialogs dialogs;
            Dialog_SetBackend(&dialogs);
            ErrorDisplay_Settings().dialogs = true;
            // A thread whose whole stack is less than a run needs.
            pthread_attr_t attributes;
            pthread_attr_init(&attributes);
            pthread_attr_setstacksize(&attributes, VM_NATIVE_STACK_RESERVE / 2);
            pthread_t thread;
            pthread_create(
                &thread, &attributes,
                [](void*) -> void* {
                    // With half the reserve as its whole stack, the thread is below the limit from
                    // its first call, so no deep recursion is needed.
                    VM_CheckNativeStack("scr_deep");
                    return nullptr;
                },
                nullptr);
            pthread_join(thread, nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "message box: Stack overflow...\nscr_deep");
}

// ---- Error reports ----

class ErrorContextTest : public CoreServicesTest {
protected:
    // Removing the recorder and marking the variable tables as present makes a raised error arrive
    // as a script exception, which RaiseCaught can pick up.
    void SetUp() override
    {
        CoreServicesTest::SetUp();
        m_reporter = Error_SetReporter(nullptr);
        Error_SetVariableTablesExist(true);
        // These objects take the place of the base fixture's: obj_wall is 0 and obj_player is 1,
        // the latter with a step event bound to code 0. The object lists are built afterwards
        // because they depend on the loaded objects.
        ASSERT_TRUE(LoadObjects({Object("obj_wall"), Object("obj_player", -1, {{EVENT_STEP, 0, 0}})}));
        ObjectLists_Build();
    }

    void TearDown() override
    {
        Error_SetVariableTablesExist(false);
        Error_SetReporter(m_reporter);
        // Trace frames are locals of the code under test, so the head must not be left pointing at
        // one after a test that ended early.
        g_StackTraceHead = nullptr;
        Error_ClearAbort();
        CoreServicesTest::TearDown();
    }

    // The exception that raising the message in the running code throws.
    static RValue RaiseCaught(const char* message)
    {
        RValue caught;
        // The message is passed through a %s format so that a percent sign in it is not read as a
        // directive. If nothing is thrown, the value stays as constructed.
        Exception_TryCatch([&] { Error_Raise("%s", message); }, [&](const RValue& value) { caught = value; });
        return caught;
    }

    static std::string Member(const RValue& exception, const char* name)
    {
        // A null object, an absent member and a member that is not a string all give the same
        // marker, so a wrong exception shows up as a failed comparison instead of a crash.
        const RValue* member = exception.pObj != nullptr ? exception.pObj->FindMember(name) : nullptr;
        return member != nullptr && member->Kind() == VALUE_STRING ? RValue::GetText(member) : "<missing>";
    }

private:
    ErrorReporter m_reporter = nullptr;
};

TEST_F(ErrorContextTest, AnErrorInAStepEventNamesTheEventAndTheObject)
{
    RValue caught;
    // The handler stands in for the event's compiled code and must be in place before the event is
    // performed. It raises the error while its frame is pushed, since the script name and the line
    // are read from the trace at that moment.
    HandlerAt(0) = [&](CInstance*, CInstance*) {
        StackTraceFrame frame;
        StackTrace_Push(&frame, "krl_Object_obj_player_Step_0", 12);
        caught = RaiseCaught("variable not set");
        StackTrace_Pop(&frame);
    };
    CInstance* player = Create(1);
    Event_Perform(player, player, EVENT_STEP, 0);
    // The event and object named here come from the context Event_Perform set up; the message
    // itself mentions neither.
    EXPECT_EQ(Member(caught, "longMessage"),
        "ERROR in\naction number 1\nof  Step Event0\nfor object obj_player:\n\n\nvariable not set\n");
    EXPECT_EQ(Member(caught, "script"), "krl_Object_obj_player_Step_0");
    const RValue* stacktrace = caught.pObj->FindMember("stacktrace");
    // One frame was pushed, so one entry is expected; the assertion also protects the element
    // access that follows.
    ASSERT_EQ(Array_Length(stacktrace->pRefArray), 1);
    EXPECT_STREQ(RValue::GetText(Array_ElementPtr(stacktrace->pRefArray, 0)), "krl_Object_obj_player_Step_0 (line 12)");
}

TEST_F(ErrorContextTest, RoomCreationCodeShaderCompilationAndCodeOutsideEventsAreToldApart)
{
    m_room->name = "rm_title";
    // The shader service is replaced by a fake that reports a failing fragment stage, which
    // accounts for the words Fragment Shader and the name in the second case.
    g_GraphicsServices.failedShaderName = [](bool* fragmentStage) {
        *fragmentStage = true;
        return "sh_outline";
    };
    struct Case {
        int type;
        int number;
        int depth;
        const char* longMessage;
    };
    // Each row picks a different heading by type and number alone, as the depth is 0 throughout.
    // In the third, 30 appears as the time step and no time line is set, hence <undefined>. The
    // last is an ordinary event type at depth 0, which counts as code outside events and leaves
    // the message bare.
    const Case cases[] = {
        {EVENT_TYPE_OUTSIDE_OBJECTS, EVENT_NUMBER_ROOM_CREATION, 0,
            "FATAL ERROR in Room Creation Code for room rm_title\n\n\nbad\n\n"},
        {EVENT_TYPE_OUTSIDE_OBJECTS, 0, 0,
            "FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_outline\n\n\nbad\n\n"},
        {EVENT_TYPE_TIME_LINE, 30, 0,
            "ERROR in\naction number 1\nat time step30\nof time line <undefined>:\n\n\nbad\n"},
        {EVENT_STEP, 0, 0, "bad"},
    };
    for (const Case& test : cases) {
        g_EventContext.type = test.type;
        g_EventContext.number = test.number;
        g_EventContext.depth = test.depth;
        EXPECT_EQ(Member(RaiseCaught("bad"), "longMessage"), test.longMessage) << test.type << " " << test.number;
    }
    // The context is global, so it is reset or later tests would report their errors under the
    // last case.
    g_EventContext = EventContext{};
}

TEST_F(ErrorContextTest, AFinishedReportEndsTheGameAfterTheFrame)
{
    // With the tables marked as absent, the error is not thrown to a script but reported to its
    // end, and that is the path that reaches the record's endGame entry.
    Error_SetVariableTablesExist(false);
    ConsoleRecorder consoles;
    Error_Raise("too early");
    EXPECT_EQ(g_RoomChangeCode, ROOM_CHANGE_END_AFTER_ERROR);
    EXPECT_EQ(consoles.Output(), std::vector<std::string>{"ERROR!!! :: too early\n"});
}

TEST_F(CoreServicesTest, TheResourceCensusCountsTheTablesThatExist)
{
    DS_InitLock();
    // Containers that earlier tests of the program left must not count.
    DS_FreeAll();
    // Two lists are added and the first destroyed, which separates the three figures below: one
    // list is left, the highest index is still 1, and the table still has 2 slots.
    g_DsLists.Add(new CDS_List);
    g_DsLists.Add(new CDS_List);
    g_DsLists.Destroy(0);
    // The child is what makes the expected count 1; the root it is attached to is not counted.
    TimeSources_RealRoot().AdoptChild(new CConfigurableTimeSource(&TimeSources_RealRoot()));
    Create(0);
    Create(1);
    ConsoleRecorder consoles;
    RValue result;
    WZObjectBase* counts = RValue_MakeStruct(&result);
    g_BuiltinLibraryServices.resourceCounts(counts, false);
    auto Member = [&](const char* name) {
        const RValue* member = counts->FindMember(name);
        // The marker -99 cannot be confused with a genuine -1, which is the highest index of an
        // empty table.
        return member != nullptr ? member->val : -99.0;
    };
    EXPECT_EQ(Member("listCount"), 1.0);
    EXPECT_EQ(Member("listMaxIndex"), 1.0);
    EXPECT_EQ(Member("listArrayAllocatedSize"), 2.0);
    EXPECT_EQ(Member("mapMaxIndex"), -1.0);
    EXPECT_EQ(Member("bufferCount"), 0.0);
    EXPECT_EQ(Member("timeSourceCount"), 1.0);
    EXPECT_EQ(Member("instanceCount"), 2.0);
    // The whole list is compared, so the order of the lines matters too. Figures that depend on
    // what else is loaded, such as sprites and rooms, are read from their tables instead of being
    // written out.
    EXPECT_EQ(consoles.Debug(),
        (std::vector<std::string>{"Resource Counts\n", "DS Lists: 1\n", "DS Maps: 0\n", "DS Queues: 0\n",
            "DS Grids: 0\n", "DS Priority: 0\n", "DS Stacks: 0\n", "MP Grids: 0\n", "Buffers: 0\n",
            "Surfaces: " + std::to_string(GR_Surface_Count()) + "\n", "Audio Emitters: 0\n", "Particle Systems: 0\n",
            "Particle Emitters: 0\n",
            "Particle Types: 0\n", "Time Sources: 1\n", "Sprites: " + std::to_string(Sprite_Count()) + "\n",
            "Paths: 0\n", "Fonts: " + std::to_string(Font_CountLoaded()) + "\n",
            "Rooms: " + std::to_string(Room_Count()) + "\n", "Timelines: " + std::to_string(TimeLine_Count()) + "\n",
            "Instances: 2\n"}));
    // The recorder is emptied first, so that any output found afterwards belongs to the second,
    // silent call.
    consoles.Clear();
    g_BuiltinLibraryServices.resourceCounts(counts, true);
    EXPECT_TRUE(consoles.Debug().empty()) << "silent";
    DS_FreeAll();
    TimeSources_Reset();
}

TEST_F(CoreServicesTest, AGameEndIsSeenByTheScripts)
{
    // Checking the answer before the change shows that the entry follows the room change code and
    // does not simply answer true.
    EXPECT_FALSE(g_CodeServices.gameEndRequested());
    g_RoomChangeCode = ROOM_CHANGE_END;
    EXPECT_TRUE(g_CodeServices.gameEndRequested());
}

TEST_F(CoreServicesTest, TheInterpreterSeesTheMainLoopsRunFlag)
{
    const bool saved = g_Runner.running;
    // Both values are tried, so an entry with a fixed answer would fail one of them; the saved
    // flag is put back afterwards.
    for (const bool running : {true, false}) {
        g_Runner.running = running;
        EXPECT_EQ(g_CodeServices.gameRunning(), running);
    }
    g_Runner.running = saved;
}

}  // namespace

TEST_F(CoreServicesTest, AStructsMembersConvertToJsonThroughTheJsonModule)
{
    RValue holder;
    WZObjectBase* object = RValue_MakeStruct(&holder);
    object->AddReal("x", 2.5, 0);
    object->AddString("name", "nes", 0);
    json_object* json = Struct_ToJSON(object);
    // The getters lend their results out of the JSON tree, so the comparisons must be made before
    // json_object_put gives up the test's reference to it.
    EXPECT_EQ(json_object_get_double(json_object_object_get(json, "x")), 2.5);
    EXPECT_STREQ(json_object_get_string(json_object_object_get(json, "name")), "nes");
    json_object_put(json);
}

namespace {

TEST_F(CoreServicesTest, TheGifBuiltinsAreTheGifWriters)
{
    // Comparing addresses is enough: the record holds the functions themselves without a wrapper,
    // so nothing has to be run or written.
    EXPECT_EQ(g_BuiltinLibraryServices.gifOpen, &F_Gif_Open);
    EXPECT_EQ(g_BuiltinLibraryServices.gifAddSurface, &F_Gif_Add_Surface);
    EXPECT_EQ(g_BuiltinLibraryServices.gifSave, &F_Gif_Save);
    EXPECT_EQ(g_BuiltinLibraryServices.gifSaveBuffer, &F_Gif_Save_Buffer);
}

}  // namespace

namespace {

// The interpreter's variable access reaches the instances; its built-in and switches are installed.
TEST_F(CoreServicesTest, BytecodeReadsAndWritesTheVariablesOfInstances)
{
    CInstance* instance = Create(0);
    // The slot number found here is built into the bytecode's variable references and used again
    // to read the result, so both sides mean the same variable.
    const int hp = Variable_FindOrAddSlot(nullptr, "hp");
    // hp = 2.5; hp = hp + hp
    const uint32_t reference = static_cast<uint32_t>(hp) | 0xA0000000u;
    const uint32_t words[] = {0xC0000000u, 0, 0x40040000u, 0x07500000u, 0xC555FFFFu, reference, 0xC005FFFFu, reference,
        0xC005FFFFu, reference, 0x0C550000u, 0xC555FFFFu, reference};
    uint32_t code[std::size(words)];
    std::memcpy(code, words, sizeof words);
    // The length is given in bytes, not words: 13 words make 52.
    VMBuffer buffer(reinterpret_cast<const uint8_t*>(code), static_cast<int32_t>(sizeof code), 0, 0, false);
    VM_ExecBuffer(&buffer, "services", instance, instance, nullptr, 0, nullptr);
    const RValue* value = Instance_AsObject(instance)->FindVariable(hp);
    ASSERT_NE(value, nullptr);
    // The first statement stores 2.5 and the second doubles it, so 5.0 shows that writing, reading
    // and writing again all reached the instance.
    EXPECT_DOUBLE_EQ(value->val, 5.0);

    RValue callstack;
    g_ScriptCoreServices.debugGetCallstack(callstack, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(callstack.Kind(), static_cast<uint32_t>(VALUE_ARRAY));
    g_ScriptCoreServices.setInterpreterSwitch(InterpreterSwitch::Trace, true);
    EXPECT_TRUE(g_VMTrace);
    // The trace switch is global to the interpreter, so it is turned off again for the tests that
    // follow.
    g_ScriptCoreServices.setInterpreterSwitch(InterpreterSwitch::Trace, false);
}

}  // namespace
