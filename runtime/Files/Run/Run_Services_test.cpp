// Start-up fills every services record: a record that no install routine decides on is caught.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Files/Animation/SkeletonInstance.h"
#include "Files/Background/Background_TestChunk_test.h"
#include "Files/BuiltInVariable/PhysicsVariables.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Draw/Draw_Gui.h"
#include "Files/Draw/Draw_Layers.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/Font/Font_TestFonts_test.h"
#include "Files/Font/Text.h"
#include "Files/Function/Function_DS.h"
#include "Files/Function/Function_Debug.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/StateManager.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/Sandbox.h"
#include "Files/Instance/Instance.h"
#include "Files/Layer/Layer_DrawTable.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Platform/Platform_Builtins.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Services/Services.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/Value/Value.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {

// Expands SERVICE_RECORDS with a macro that turns each record type into its name, so a record
// added to that list is expected here without an edit. The names keep the order of the list, and
// the vector comparisons with Services_Missing depend on that order.
std::vector<std::string> AllRecords()
{
    std::vector<std::string> names;
#define SERVICES_NAME(Type, global) names.emplace_back(#Type);
    SERVICE_RECORDS(SERVICES_NAME)
#undef SERVICES_NAME
    return names;
}

// The service records are process-wide globals. Each test therefore starts from cleared records
// and leaves them cleared, and a test that needs services calls the install itself. Other global
// state a test changes, such as the current room or the sprite table, is put back by the test.
class ServicesInstallTest : public ::testing::Test {
protected:
    void SetUp() override { Services_Clear(); }
    void TearDown() override
    {
        Services_Clear();
        // Text measured without a font made the built-in one.
        Text_Reset();
        GR_Texture_Free_All();
    }
};

TEST_F(ServicesInstallTest, EveryRecordKnowsItWasNotInstalledYet) { EXPECT_EQ(Services_Missing(), AllRecords()); }

TEST_F(ServicesInstallTest, PreInitialisationInstallsEveryRecord)
{
    ASSERT_TRUE(Runner_PreInit());
    EXPECT_EQ(Services_Missing(), std::vector<std::string>{});
    // The built-in variables are registered there too, before any game data names them.
    EXPECT_EQ(Variable_BuiltIn_InstanceCount(), 91);
    // The count and the slot are compared exactly, so a change in which built-in variables are
    // registered, or in their order, can show up here first.
    EXPECT_EQ(Variable_BuiltIn_Find("room_speed"), 136);
    // The fixture's TearDown does not touch the table of built-in variables, so the test empties
    // it itself.
    Variable_BuiltIn_ClearTable();
}

// Leaves out one routine at a time: every pass clears the records, runs all the other routines and
// expects exactly the omitted record to be reported. This also catches a routine that fills a
// record other than the one it is listed under.
TEST_F(ServicesInstallTest, ARecordLeftOutOfTheInstallIsNamed)
{
    const auto routines = Services_InstallRoutines();
    ASSERT_EQ(routines.size(), AllRecords().size());
    for (const ServiceInstall& plantedMissing : routines) {
        Services_Clear();
        for (const ServiceInstall& routine : routines) {
            // The omitted routine is recognised by its address, which works because both loops
            // take references into the same container. Looping over copies would make every
            // address differ, and nothing would be left out.
            if (&routine != &plantedMissing)
                routine.install();
        }
        EXPECT_EQ(Services_Missing(), std::vector<std::string>{plantedMissing.record});
    }
}

// Most of these calls go through installed entries while no asset, room or font is loaded, so they
// show what a caller gets for an absent item. The calls on notInstalled and AnimationServices{}
// reach the defaults of a record that was never installed. Output variables start at a value other
// than the expected one, which proves that the call wrote them.
TEST_F(ServicesInstallTest, NullServicesAnswerTheirDefaults)
{
    Services_Install();
    bool perGameFrame = false;
    EXPECT_EQ(g_AssetServices.spriteSpeed(0, &perGameFrame), 1.0f);
    EXPECT_TRUE(perGameFrame);
    EXPECT_FALSE(g_AssetServices.spriteExists(0));
    EXPECT_EQ(g_AssetServices.spriteFrameCount(0), 0);
    EXPECT_EQ(g_AssetServices.spriteSequence(0), nullptr);
    // Without a font the built-in one measures.
    EXPECT_EQ(g_AssetServices.textWidth("100"), static_cast<float>(3 * Text_SelectFont()->GetAdvance('0')));
    EXPECT_EQ(g_AssetServices.pathLength(0), 0.0f);
    // Before the install a library's sprite download is refused.
    const AssetServices notInstalled;
    // Starts at 0, which could pass for a sprite index, so that the -1 below must come from the
    // refused call.
    int32_t sprite = 0;
    EXPECT_EQ(notInstalled.spriteLoadPrepare(&sprite, 0, 0, 1, 0), nullptr);
    EXPECT_EQ(sprite, -1);
    int map = 0;
    EXPECT_EQ(notInstalled.spriteLoadComplete(nullptr, nullptr, &map), 0);
    EXPECT_EQ(map, -1);
    EXPECT_EQ(g_AnimationServices.timelineName(0), nullptr);
    EXPECT_FALSE(g_AssetServices.pathExists(0));
    EXPECT_FALSE(g_AnimationServices.plannerStep(MotionPlanner::Linear, nullptr, 0, 0, 1, -3, true));
    bool fragmentStage = true;
    EXPECT_EQ(g_GraphicsServices.failedShaderName(&fragmentStage), nullptr);
    EXPECT_FALSE(fragmentStage);
    float corners[8];
    EXPECT_FALSE(g_GraphicsServices.viewCameraCorners(0, corners));
    CameraMatrices matrices;
    EXPECT_FALSE(g_GraphicsServices.cameraMatrices(0, &matrices));
    float windowToGui[16];
    g_GraphicsServices.windowToGuiMatrix(windowToGui);
    // The expected matrix is the identity: in a 4 by 4 array the indices divisible by 5 are 0, 5,
    // 10 and 15, which is the diagonal.
    for (int index = 0; index < 16; ++index)
        EXPECT_EQ(windowToGui[index], index % 5 == 0 ? 1.0f : 0.0f) << index;
    int guiWidth = 0, guiHeight = 0;
    g_GraphicsServices.guiSize(&guiWidth, &guiHeight);
    EXPECT_EQ(guiWidth, -1);
    EXPECT_EQ(guiHeight, -1);
    // The 7 must survive the failed search, as a miss leaves the output alone.
    int extension = 7;
    EXPECT_FALSE(g_PlatformServices.findExtensionFunction("any", &extension));
    EXPECT_EQ(extension, 7);
    // With an argument count of 0 the null flag array is never read; the -1 reports that no
    // procedure was defined.
    EXPECT_EQ(g_PlatformServices.defineExternal("lib.so", "f", 0, 0, nullptr, false), -1);
    EXPECT_EQ(g_PlatformServices.extensionOptionCount("sorvex"), -1);
    RValue bus;
    g_AudioServices.mainBus(&bus);
    EXPECT_EQ(bus.Kind(), VALUE_UNSET);
    RValue mass;
    // The default entry returns true yet leaves the value unset. The installed entry, tested
    // further down, answers the same question with VALUE_UNDEFINED, which is how the two can be
    // told apart.
    EXPECT_TRUE(AnimationServices{}.physicsVariable(nullptr, "phy_mass", ARRAY_INDEX_NONE, &mass, false));
    EXPECT_EQ(mass.Kind(), VALUE_UNSET);
}

TEST_F(ServicesInstallTest, ThePlatformRecordReachesTheExtensionBindingAndThePlatformBuiltins)
{
    Services_Install();
    EXPECT_EQ(g_PlatformServices.callExternal, &DLL_Call);
    EXPECT_EQ(g_PlatformServices.freeExternalLibrary, &DLL_Free);
    EXPECT_EQ(g_PlatformServices.updatePauseEvent, &OS_UpdatePauseEvent);
    EXPECT_EQ(g_PlatformServices.clipboardHasText, &F_ClipboardHasText);
    EXPECT_EQ(g_PlatformServices.clipboardGetText, &F_ClipboardGetText);
    EXPECT_EQ(g_PlatformServices.clipboardSetText, &F_ClipboardSetText);
    // The size is changed after the install on purpose: the guiSize entry reads the settings on
    // each call, so it has to return 320 by 240 and not a size captured at install time.
    Gui_Settings().width = 320;
    Gui_Settings().height = 240;
    int guiWidth = 0, guiHeight = 0;
    g_GraphicsServices.guiSize(&guiWidth, &guiHeight);
    EXPECT_EQ(guiWidth, 320);
    EXPECT_EQ(guiHeight, 240);
    Platform_ResetState();
}

// Runs the whole path through the script built-ins: define, call, free, and a call after the free.
// It needs the test library on disk, in the folder set as the program folder.
TEST_F(ServicesInstallTest, TheExternalBuiltinsDefineCallAndFreeLibraryProcedures)
{
    Services_Install();
    Sandbox_State().programFolder = KRL_TEST_LIBRARY_FOLDER;
    auto text = [](const char* value) {
        RValue result;
        RValue::SetString(&result, value);
        return result;
    };
    // Calls a built-in as a script would, without instances. The arguments are taken by value, so
    // the built-in gets a writable array that lives until the call returns.
    auto call = [](BuiltinFunction function, std::vector<RValue> args) {
        RValue result;
        function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    };
    // A text and a number with a number result, and one text with a text result.
    const RValue mixed = call(F_External_Define,
        {text(KRL_TEST_LIBRARY_FILE), text("shape_121"), RValue(0.0), RValue(0.0), RValue(2.0), RValue(1.0),
            RValue(0.0)});
    // After the library and function names come the call type, the result type, the argument count
    // and one type per argument. Here 1.0 marks text, so this procedure takes one text and returns
    // a text; in the definition above, 1.0 and 0.0 stand for a text followed by a number.
    const RValue texts = call(F_External_Define,
        {text(KRL_TEST_LIBRARY_FILE), text("shape_22"), RValue(0.0), RValue(1.0), RValue(1.0), RValue(1.0)});
    // A definition that succeeded gives a handle of 0 or more. The calls below would mean nothing
    // without one, so the test stops here on failure.
    ASSERT_GE(mixed.val, 0.0);
    // The expected value is 1007: the second argument, 2.0, counts twice on top of 1003.
    EXPECT_EQ(call(F_External_Call, {mixed, text("abc"), RValue(2.0)}).val, 1003.0 + 2 * 2.0);
    const RValue echoed = call(F_External_Call, {texts, text("xy")});
    ASSERT_EQ(echoed.Kind(), VALUE_STRING);
    EXPECT_STREQ(RValue::GetText(&echoed), "txy|");
    EXPECT_EQ(call(F_External_Call, {mixed, text("abc")}).val, 0.0) << "a wrong argument count";
    call(F_External_Free, {text(KRL_TEST_LIBRARY_FILE)});
    // The handle is still the old number, but its library has been released, so the call answers 0
    // instead of entering the procedure.
    EXPECT_EQ(call(F_External_Call, {mixed, text("abc"), RValue(2.0)}).val, 0.0) << "a released library";
    // Library definitions and the program folder are global and not covered by TearDown, so both
    // are cleared for the tests that follow.
    DLL_FreeAll();
    Sandbox_State().programFolder.clear();
}

TEST_F(ServicesInstallTest, TheFrameAdvancesTheTextureLoader)
{
    Services_Install();
    EXPECT_EQ(g_GraphicsServices.advanceTextureLoading, &TextureLoadManager::Update);
}

// A view record changed by a script: the matrices go to the device again and the frustum planes are
// rebuilt before the next draw.
TEST_F(ServicesInstallTest, AChangedViewMarksTheTransformForTheNextDraw)
{
    Services_Install();
    Graphics_ViewState().planesDirty = false;
    // Both marks are cleared first, otherwise one left over from an earlier test would let the
    // checks pass without the call doing anything.
    StateBlock_DirtyGroups &= ~STATE_GROUP_MATRICES;
    g_GraphicsServices.markViewTransformDirty();
    EXPECT_TRUE(Graphics_ViewState().planesDirty);
    EXPECT_NE(StateBlock_DirtyGroups & STATE_GROUP_MATRICES, 0u);
}

TEST_F(ServicesInstallTest, ErrorReportsNameTheShaderWhoseErrorIsRaised)
{
    Services_Install();
    EXPECT_EQ(g_GraphicsServices.failedShaderName, &Shader_FailingName);
}

TEST_F(ServicesInstallTest, ViewsMapThroughTheCameraManager)
{
    Services_Install();
    EXPECT_EQ(g_GraphicsServices.cameraMatrices, &CameraManager_Matrices);
    EXPECT_EQ(g_GraphicsServices.viewCameraCorners, &CameraManager_ViewCorners);
}

// The element draw functions checked at the end are not entries of the record.
// GraphicsServices_Install registers them in the layer code's own table through
// Draw_InstallElementDraws, so this test covers that side effect of the install as well.
TEST_F(ServicesInstallTest, TheFrameDrawsTheRoomWithTheDrawPass)
{
    Services_Install();
    EXPECT_EQ(g_GraphicsServices.drawRoom, &DrawRoom);
    EXPECT_EQ(g_GraphicsServices.windowToGuiMatrix, &GR_GUI_Inverse);
    EXPECT_EQ(g_GraphicsServices.applyGuiMatrix, &GR_GUI_Apply_Matrix);
    EXPECT_EQ(g_GraphicsServices.rebuildWindowToGui, &GR_GUI_Rebuild_Inverse);
    EXPECT_EQ(Layer_GetElementDraw(LAYER_ELEMENT_BACKGROUND), &Layer_DrawBackground);
    EXPECT_EQ(Layer_GetElementDraw(LAYER_ELEMENT_SPRITE), &Layer_DrawSprite);
    EXPECT_EQ(Layer_GetElementDraw(LAYER_ELEMENT_TILE), &Layer_DrawTile);
    EXPECT_NE(Layer_GetElementDraw(LAYER_ELEMENT_TILEMAP), nullptr);
}

}  // namespace

namespace {

TEST_F(ServicesInstallTest, TheAssetsRecordAnswersFromTheSpriteTable)
{
    Services_Install();
    Sprite_Init();
    const int index = Sprite_CreateEmpty();
    CSprite& sprite = *Sprite_Get(index);
    sprite.frameCount = 6;
    sprite.playbackSpeed = 15.0f;
    // A speed type of 0 must come back as perGameFrame false; the flag starts as true below so
    // that the change is visible.
    sprite.playbackSpeedType = 0;
    EXPECT_TRUE(g_AssetServices.spriteExists(index));
    EXPECT_FALSE(g_AssetServices.spriteExists(index + 1));
    EXPECT_EQ(g_AssetServices.spriteFrameCount(index), 6);
    bool perGameFrame = true;
    EXPECT_EQ(g_AssetServices.spriteSpeed(index, &perGameFrame), 15.0f);
    EXPECT_FALSE(perGameFrame);
    Sprite_Free();
}

// A library's download (entries 38, 36 and 37 of the runner table): a new empty sprite named as run-time
// sprites are, a record of how to cut it, and the completion's event map naming that sprite.
TEST_F(ServicesInstallTest, TheAssetsRecordPreparesAndCompletesALibrarysSpriteDownload)
{
    Services_Install();
    // The completion creates a ds map for the event, so the lock of the ds tables is set up
    // beforehand.
    DS_InitLock();
    Sprite_Init();
    // Takes slot 0, so the download's sprite gets index 1. The index can then not be confused with
    // a zeroed field in the record or in the event map.
    Sprite_CreateEmpty();
    int32_t sprite = -2;
    void* record = g_AssetServices.spriteLoadPrepare(&sprite, 3, 4, 5, 6);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(sprite, 1);
    EXPECT_STREQ(Sprite_GetName(sprite), "__newsprite1");
    const auto* fields = static_cast<const int32_t*>(record);
    // The record holds the new sprite's index, then the arguments in a different order from the
    // call: 3, 4, 5, 6 are stored as 5, 3, 4, 6 after the index 1.
    EXPECT_EQ(std::vector<int32_t>(fields, fields + 5), (std::vector<int32_t>{1, 5, 3, 4, 6}));

    auto* request = new HTTP_REQ_CONTEXT("https://example.invalid/a.png", 0, nullptr, nullptr, nullptr, true);
    // The request is marked as failed. Completion still has to return its event number and a
    // filled map, so that the game hears about the failure.
    request->status = 404;
    int map = -1;
    EXPECT_EQ(g_AssetServices.spriteLoadComplete(request, record, &map), 60);
    const CDS_Map* event = DsMap_Get(map);
    ASSERT_NE(event, nullptr);
    RValue key;
    RValue::SetString(&key, "id");
    ASSERT_NE(event->Find(&key), nullptr);
    EXPECT_EQ(event->Find(&key)->value.val, 1.0);
    EXPECT_EQ(Sprite_Get(sprite)->frameCount, 0) << "a failed download leaves the sprite empty";
    // The map made by the completion is left to the caller, who destroys it once the event has
    // been handled.
    DsMap_Destroy(map);
    // The cleanup is given both the request and the record, so it has to run before the request is
    // removed.
    g_AssetServices.spriteLoadCleanup(request, record);
    Http_RemoveRequest(request);
    Sprite_Free();
}

TEST_F(ServicesInstallTest, TheAssetsRecordAnswersTilesetAnimationFromTheBackgroundTable)
{
    Services_Install();
    // Slot 0 holds a tileset with 3 animation frames and a length of 50000, while slot 1 is
    // deliberately empty. That lets the test tell an empty slot from an index out of range; both
    // must be refused.
    background_test::Chunk chunk(
        {background_test::Tileset("tiles", 8, 8, 4, 3, 2, 50000, {1, 2, 3, 4, 5, 6}), std::nullopt});
    ASSERT_TRUE(chunk.Load());
    int32_t frames = 0;
    int64_t length = 0;
    ASSERT_TRUE(g_AssetServices.tilesetAnimation(0, &frames, &length));
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(length, 50000);
    EXPECT_FALSE(g_AssetServices.tilesetAnimation(1, &frames, &length)) << "an empty slot";
    EXPECT_FALSE(g_AssetServices.tilesetAnimation(-1, &frames, &length));
    Background_Free();
    // The chunk was read as current-generation data; the tests after this one are not.
    GameData_State().currentGeneration = false;
}

TEST_F(ServicesInstallTest, TheAssetsRecordMovesAnInstanceWhoseDepthChangedToALayerOfThatDepth)
{
    Services_Install();
    Layer_InitPools();
    Layer_Globals().usesLayers = true;
    CRoom room;
    Run_SetCurrentRoom(&room);
    CInstance* instance = room.CreateInstanceAtDepth(0.0f, 0.0f, 40.0f, -1);
    const int32_t first = instance->layer;
    // Writing the depth does not move the instance by itself; its layer changes when
    // updateInstanceDepth runs.
    instance->depth = 90.0f;
    g_AssetServices.updateInstanceDepth(instance);
    ASSERT_NE(instance->layer, first);
    EXPECT_EQ(Layer_FindByID(&room.layers, instance->layer)->depth, 90);
    // The instance was alone on the layer made for depth 40, and that layer is gone from the room
    // once it has moved.
    EXPECT_EQ(Layer_FindByID(&room.layers, first), nullptr);
    // The room is a local object, so the global pointer to it must be cleared before the test
    // returns.
    Run_SetCurrentRoom(nullptr);
    Layer_Globals() = LayerGlobals{};
}

TEST_F(ServicesInstallTest, TheAssetsRecordScrollsTheLayersOfTheRoomBeingRun)
{
    Services_Install();
    Layer_InitPools();
    CRoom room;
    Run_SetCurrentRoom(&room);
    CLayer* layer = Layer_Create(&room.layers, 0, "sky");
    layer->hspeed = 3.0f;
    // One pass adds the horizontal speed of 3 to the layer's position. The entry takes no room
    // argument: it works on the current room, which is why one is set above.
    g_AssetServices.advanceLayerTimings();
    EXPECT_EQ(layer->x, 3.0f);
    Run_SetCurrentRoom(nullptr);
}

TEST_F(ServicesInstallTest, TheAssetsRecordMeasuresWithTheCurrentFont)
{
    Services_Install();
    Font_Init();
    const TestGlyphs glyphs(UnitGlyphs());
    // The font table takes over the font through release(), so the test does not delete it. With
    // these glyphs each character advances by 1, and the three characters of "100" measure 3.
    Text_SetFont(Font_Append(glyphs.MakeFont().release()));
    EXPECT_EQ(g_AssetServices.textWidth("100"), 3.0f);
    Text_Reset();
    Font_Init();
}

TEST_F(ServicesInstallTest, TheAnimationRecordAnswersFromTheTimeLineTable)
{
    Services_Install();
    TimeLine_Init();
    const int index = TimeLine_Add();
    EXPECT_STREQ(g_AnimationServices.timelineName(index), "__newtimeline0");
    EXPECT_EQ(g_AnimationServices.timelineName(index + 1), nullptr);
    TimeLine_Init();
}

// An instance's skeleton state goes with the instance (the sanitizer build sees a leak otherwise).
TEST_F(ServicesInstallTest, TheAnimationRecordFreesAnInstancesSkeletonState)
{
    Services_Install();
    EXPECT_NE(g_AnimationServices.releaseSkeleton, AnimationServices{}.releaseSkeleton)
        << "the record's own release keeps the state";
    // Deleting the instance is the actual check: its skeleton must be released through the
    // installed entry. A plain run has no expectation for that; a leak checker reports the state
    // if it is kept.
    CInstance* instance = new CInstance(0, 0, 100500, 0, false);
    instance->skeleton = new CSkeletonInstance(nullptr);
    delete instance;
    // The default entry must also be callable, and with a null skeleton it has nothing to do.
    AnimationServices{}.releaseSkeleton(nullptr);
}

TEST_F(ServicesInstallTest, TheAnimationRecordHandsFreedParticleElementsToTheirSystems)
{
    Services_Install();
    EXPECT_EQ(g_AnimationServices.particleElementFreed, &ParticleSystem_ElementFreed);
    AnimationServices{}.particleElementFreed(0, 1);
}

TEST_F(ServicesInstallTest, TheAnimationRecordStepsThePhysicsWorldAndAnswersItsVariables)
{
    Services_Install();
    const AnimationServices fresh;
    // The comparison with a fresh record shows that start-up replaced the default, not which
    // function took its place.
    EXPECT_NE(g_AnimationServices.updatePhysicsWorld, fresh.updatePhysicsWorld);
    EXPECT_EQ(g_AnimationServices.physicsVariable, &Physics_Variable);
    // Without a running room there is no world to step.
    g_AnimationServices.updatePhysicsWorld(60.0f, false);
    RValue mass;
    EXPECT_TRUE(g_AnimationServices.physicsVariable(nullptr, "phy_mass", ARRAY_INDEX_NONE, &mass, false));
    EXPECT_EQ(mass.Kind(), VALUE_UNDEFINED);
}

TEST_F(ServicesInstallTest, TheAnimationRecordRunsTheSequencePassAndTheSequencesEventMethods)
{
    Services_Install();
    const AnimationServices fresh;
    EXPECT_NE(g_AnimationServices.updateSequences, fresh.updateSequences);
    EXPECT_NE(g_AnimationServices.sequenceRoomEvent, fresh.sequenceRoomEvent);
    // Without a running room both do nothing.
    g_AnimationServices.updateSequences();
    g_AnimationServices.sequenceRoomEvent(3, 0);
}

TEST_F(ServicesInstallTest, TheAnimationRecordStepsAndDestroysParticleSystems)
{
    Services_Install();
    const int32_t system = ParticleSystem_Add(-1, true, nullptr);
    const int32_t type = ParticleType_Create();
    // Minimum and maximum life are both 2, which takes chance out of the test: all three particles
    // survive the first update and are gone after the second.
    ParticleType_Life(type, 2, 2);
    Particle_Create(system, 0, 0, type, 3);
    g_AnimationServices.updateParticleSystems();
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 3);
    g_AnimationServices.updateParticleSystems();
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0);
    g_AnimationServices.destroyParticleSystem(system);
    EXPECT_FALSE(ParticleSystem_Exists(system));
    ParticleSystem_Reset();
}

}  // namespace
namespace {

// ---- Entries left at their null service ----

// Where an entry lies in its record: the entries are function pointers after the installed flag.
struct EntryPlace {
    // Entries have different function types and cannot be compared as typed pointers, so an entry
    // is identified by its record's name and its byte offset.
    std::string record;
    size_t offset;
    bool operator==(const EntryPlace&) const = default;
};

template <typename Record, typename Entry>
EntryPlace PlaceOf(const char* record, Entry Record::*entry)
{
    // The offset is measured on a real object, as the distance from its start to the chosen
    // member. With 8-byte pointers the first entry lies at offset 8.
    static const Record probe{};
    return {record,
        static_cast<size_t>(reinterpret_cast<const char*>(&(probe.*entry)) - reinterpret_cast<const char*>(&probe))};
}

// Every entry of the installed record that still holds its null service.
template <typename Record>
std::vector<EntryPlace> NullEntries(const char* name, const Record& installed)
{
    // The scan below relies on this layout: the installed flag fits in the first pointer-sized
    // slot and the rest divides into whole pointers. With 8-byte pointers, a record of three
    // entries has 32 bytes, and the entries lie at 8, 16 and 24. A record that breaks the pattern
    // stops the build.
    static_assert(sizeof(ServiceRecord) <= alignof(void*) && (sizeof(Record) - alignof(void*)) % sizeof(void*) == 0);
    const Record fresh{};
    std::vector<EntryPlace> nulls;
    for (size_t offset = alignof(void*); offset < sizeof(Record); offset += sizeof(void*)) {
        // The bytes are compared with those of a fresh record because the entries' types differ.
        // Equal bytes mean that the install left the default in place.
        if (std::memcmp(reinterpret_cast<const char*>(&installed) + offset,
                reinterpret_cast<const char*>(&fresh) + offset, sizeof(void*))
            == 0)
            nulls.push_back({name, offset});
    }
    return nulls;
}

// The entries that keep their null service after start-up, each with the reason: nothing else may.
struct WaitingEntry {
    EntryPlace place;
    const char* reason;
};

// The record name given here must be spelled like the type in SERVICE_RECORDS, since places are
// matched by that text as well as by offset.
std::vector<WaitingEntry> WaitingEntries()
{
    return {
        // The asynchronous pass runs the HTTP code's queue of method calls, but no request and no
        // built-in of this runtime queues one: the null service is the empty queue.
        {PlaceOf("PlatformServices", &PlatformServices::queuedMethodCalls), "a method call to be queued"},
    };
}

// Checks both directions: an entry still at its default must be on the waiting list, and an entry
// on the list must still be at its default. A new service therefore needs either an install or a
// listed reason.
TEST_F(ServicesInstallTest, OnlyEntriesOfLaterSubsystemsKeepTheirNullService)
{
    Services_Install();
    std::vector<EntryPlace> nulls;
// Expands to one loop per record, because each record is a different type and needs its own
// instance of NullEntries. The results all go into one list.
#define SERVICES_NULLS(Type, global)                                                                                   \
    for (const EntryPlace& place : NullEntries<Type>(#Type, global))                                                   \
        nulls.push_back(place);
    SERVICE_RECORDS(SERVICES_NULLS)
#undef SERVICES_NULLS
    const std::vector<WaitingEntry> waiting = WaitingEntries();
    for (const EntryPlace& place : nulls) {
        EXPECT_TRUE(std::any_of(
            waiting.begin(), waiting.end(), [&](const WaitingEntry& entry) { return entry.place == place; }))
            << place.record << ": the entry at byte " << place.offset << " is left at its null service";
    }
    // A waiting entry that start-up fills comes off the list.
    for (const WaitingEntry& entry : waiting)
        EXPECT_NE(std::find(nulls.begin(), nulls.end(), entry.place), nulls.end())
            << entry.place.record << " at byte " << entry.place.offset << " is installed: it waits for "
            << entry.reason << " no longer";
}

}  // namespace
