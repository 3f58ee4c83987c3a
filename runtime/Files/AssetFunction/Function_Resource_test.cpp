// Asset lookup across the tables, calls by number with argument lists cut from arrays, and rooms
// added to the room list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/AssetFunction/Function_Resource.h"
#include "Files/Background/Background_TestChunk_test.h"
#include "Files/Base/GC.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Font/Font.h"
#include "Files/GameData/Audio_Chunks.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics/Graphics_ShaderFiles_test.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room.h"
#include "Files/Script/Script.h"
#include "Files/Sequence/Sequence_Load.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sound/Audio_System.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Masks_test.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/ValueTestArrays_test.h"
#include "Manifest.h"
#include "Pack.h"

namespace {

using builtin_calls::Call;
using builtin_calls::Text;
using builtin_calls::TextOf;

// Shared at file level because a built-in is a plain function and has no object in which to keep
// what it saw. SetUp empties it before each test.
std::vector<double> s_received;

// Records the arguments it was called with.
void Recorder(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Starting afresh means the list describes the latest call alone, not a run of calls.
    // Arguments are read through `val`, so tests should pass real numbers.
    s_received.clear();
    for (int i = 0; i < argc; ++i)
        s_received.push_back(args[i].val);
    // Returning the count lets a test check that the result of the called function comes back
    // through script_execute and script_execute_ext.
    result = static_cast<double>(argc);
}

// Gives each test empty sprite, time line, object, room and function tables, so that expected
// names such as "__newroom0" and literal indices hold. Messages from Error_Raise are collected by
// the base class and read through Reports(). Other tables, such as fonts, shaders and cameras, are
// not reset here; a test that fills them has to release them itself.
class ResourceTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        Sprite_Init();
        TimeLine_Init();
        Object_InitTable();
        Room_FreeAll();
        Function_FreeAll();
        // This must come after Function_FreeAll, which would drop the registration again.
        Function_Add("recorder", Recorder, -1, 0);
        // Scripts call functions by number, so the tests need the number the table gave to the
        // name.
        recorder = Function_FindBuiltin("recorder");
        s_received.clear();
    }
    void TearDown() override
    {
        Sprite_Free();
        // Time lines are emptied by initialising their table again, in SetUp and here alike.
        TimeLine_Init();
        Object_FreeAll();
        Room_FreeAll();
        Function_FreeAll();
        ErrorRecorder::TearDown();
    }

    // Builds a script array of reals. The array is grown to its full length first, so the loop can
    // write through element pointers for 0..size-1; an empty list gives an array of length 0.
    static RValue Array(const std::vector<double>& items)
    {
        RValue value = MakeArray({});
        Array_Grow(value.pRefArray, static_cast<int>(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            *Array_ElementPtr(value.pRefArray, static_cast<int>(i)) = items[i];
        return value;
    }

    // Holds -1 until SetUp has looked up the number.
    int recorder = -1;
};

TEST_F(ResourceTest, ANameSharedByKindsReportsTheFirstKindAsked)
{
    const int sprite = Sprite_CreateEmpty();
    const int object = Object_Add();
    // The object takes the sprite's name, so "__newsprite0" now fits two assets. The expected
    // answer is the object with kind 0, which shows that objects are asked before sprites.
    Object_GetDefinition(object)->SetName(Sprite_GetName(sprite));
    const int room = Room_Add();
    const int timeLine = TimeLine_Add();

    struct Case {
        std::string name;
        double index, kind;
    };
    // The last row is the miss: a name nobody has gives -1 for the index and for the kind.
    for (const Case& c : std::vector<Case>{{Sprite_GetName(sprite), double(object), 0}, {"__newroom0", double(room), 3},
             {"__newtimeline0", double(timeLine), 8}, {"nothing by this name", -1, -1}}) {
        EXPECT_EQ(Call(F_Asset_Get_Index, {Text(c.name)}).val, c.index) << c.name;
        // The kind has to be checked next to the index, since entries in different tables can have
        // the same index and the number alone would not show which table answered.
        EXPECT_EQ(Call(F_Asset_Get_Type, {Text(c.name)}).val, c.kind) << c.name;
    }
    // Asking by index and kind goes straight to one table, so the sprite is still named although
    // the name search prefers the object.
    EXPECT_STREQ(Asset_GetName(sprite, ASSET_SPRITE), "__newsprite0");
    EXPECT_STREQ(Asset_GetName(room, ASSET_ROOM), "__newroom0");
    EXPECT_STREQ(Asset_GetName(timeLine, ASSET_TIMELINE), "__newtimeline0");
    // Kinds with no table of names give a null pointer, not a text such as "<undefined>".
    for (const int kind : {-1, 13, 14})
        EXPECT_EQ(Asset_GetName(0, kind), nullptr) << kind;
}

// Fonts, backgrounds (tilesets in newer game data) and shaders are found by name too; each table's
// first entry is index 0.
TEST_F(ResourceTest, FontsBackgroundsAndShadersAreFoundByName)
{
    const int sprite = Sprite_CreateEmpty();
    // The font below is made from this sprite, so the sprite needs its frames before
    // Font_AddSprite runs.
    FillTestSprite(Sprite_Get(sprite), 8, 8, 3, [](int, int, int) { return true; });
    Font_Init();
    const int font = Font_AddSprite(sprite, 32, true, 0);
    // The table of cases expects index 0 for the font, so a different number should stop the test
    // here.
    ASSERT_EQ(font, 0);
    // The font's name is read back and not written as a literal, so the test does not depend on
    // how sprite fonts are named.
    const std::string fontName = Font_GetName(font);
    ASSERT_TRUE(shader_test::LoadShaders({shader_test::PaletteSwap()}));
    background_test::Chunk tilesets({background_test::Tileset("ts_ground")});
    ASSERT_TRUE(tilesets.Load(true));

    struct Case {
        std::string name;
        double index, kind;
    };
    for (const Case& c : std::vector<Case>{{fontName, 0, ASSET_FONT}, {"ts_ground", 0, ASSET_TILESET},
             {"sh_palette_swap", 0, ASSET_SHADER}, {"sh_none", -1, -1}}) {
        EXPECT_EQ(Call(F_Asset_Get_Index, {Text(c.name)}).val, c.index) << c.name;
        EXPECT_EQ(Call(F_Asset_Get_Type, {Text(c.name)}).val, c.kind) << c.name;
    }
    // The same entry changes its reported kind from tileset to background with this one flag;
    // nothing is loaded again.
    GameData_State().currentGeneration = false;
    EXPECT_EQ(Call(F_Asset_Get_Type, {Text("ts_ground")}).val, ASSET_BACKGROUND) << "older game data: a background";
    // Both kinds read the same table, so index 0 gives "ts_ground" under either, whatever the flag
    // says.
    EXPECT_STREQ(Asset_GetName(0, ASSET_BACKGROUND), "ts_ground");
    EXPECT_STREQ(Asset_GetName(0, ASSET_TILESET), "ts_ground");
    EXPECT_STREQ(Asset_GetName(0, ASSET_SHADER), "sh_palette_swap");
    EXPECT_EQ(Asset_GetName(font, ASSET_FONT), fontName);
    // There is one font, so 1 is the first index past the end and gives null.
    EXPECT_EQ(Asset_GetName(1, ASSET_FONT), nullptr);

    // TearDown does not release shaders, backgrounds or fonts, so they are released here to keep
    // them out of later tests.
    Shader_FreeAll();
    Background_Free();
    Font_Shutdown();
}

// The kinds that come only from game data, packed through the packer: a script, objects, a room,
// sounds, a path, a sequence, a curve and a particle system. "obj_shared" names an object and a sound.
void LoadPackedAssets()
{
    // The order inside each list fixes the indices the test expects: obj_hero is object 0 and
    // obj_shared object 1, while the four sounds take 0 to 3, with "snd_twice" at 2 and 3. The
    // script entry refers to its code by the name given in the "code" list.
    const char* manifestText = R"({"code": ["krl_Script_scr_move"],
        "scripts": [{"name": "scr_move", "code": "krl_Script_scr_move"}],
        "objects": [{"name": "obj_hero"}, {"name": "obj_shared"}],
        "rooms": [{"name": "rm_start"}],
        "sounds": [{"name": "obj_shared", "file": "beep.wav"}, {"name": "snd_beep", "file": "beep.wav"},
                   {"name": "snd_twice", "file": "beep.wav"}, {"name": "snd_twice", "file": "beep.wav"}],
        "paths": [{"name": "pth_walk", "points": [[0, 0], [10, 0]]}],
        "sequences": [{"name": "seq_walk", "length": 10}],
        "animation_curves": [{"name": "curve_ease", "channels": [{"name": "x", "points": [[0, 0], [1, 1]]}]}],
        "particle_systems": [{"name": "ps_smoke", "emitters": [{"mode": "burst", "number": 1}]},
                             {"name": "ps_sparks", "emitters": [{"mode": "burst", "number": 1}]}]})";
    gamedata::ManifestResult parsed = gamedata::ParseManifest(manifestText);
    // An ASSERT in a helper returns from the helper alone, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    // The reader given here answers for any path with the same four bytes, so no sound file has to
    // exist on disk. The test looks at names and indices and plays nothing.
    ASSERT_EQ(gamedata::LoadManifestFiles(*parsed.manifest, "assets",
                  [](const std::string&, std::string& bytes) {
                      bytes = "RIFF";
                      return true;
                  }),
        "");
    const std::optional<gamedata::GameDataImage> image = gamedata::PackGame(*parsed.manifest);
    ASSERT_TRUE(image);
    // The loaders have to be registered before GameData_LoadFromMemory, which hands the chunks of
    // the image to them.
    Object_RegisterChunkLoader();
    Room_RegisterChunkLoader();
    Path_RegisterChunkLoader();
    Sequence_RegisterChunkLoaders();
    ParticleAssets_RegisterChunkLoaders();
    Audio_RegisterChunkLoaders();
    // Scripts have no registering function in use here, so a small adapter passes Script_Load the
    // file's base and size along with the chunk's body and length.
    GameData_RegisterChunkLoader("SCPT", [](const GameDataView& file, const GameDataChunk& chunk) {
        return Script_Load(file.Base(), static_cast<uint32_t>(file.Size()), chunk.body, chunk.length);
    });
    ASSERT_TRUE(GameData_LoadFromMemory(image->bytes.data(), image->bytes.size())) << GameData_FailureText();
}

TEST_F(ResourceTest, EveryKindIsFoundByNameWithItsKindAndNamedBack)
{
    // The collector's setting is global. It is remembered here, switched off for the test and put
    // back on the last line.
    const bool collectorWasEnabled = g_GCEnabled;
    g_GCEnabled = false;
    ASSERT_NO_FATAL_FAILURE(LoadPackedAssets());
    const int sprite = Sprite_CreateEmpty();
    FillTestSprite(Sprite_Get(sprite), 8, 8, 3, [](int, int, int) { return true; });
    Font_Init();
    const int font = Font_AddSprite(sprite, 32, true, 0);
    const std::string fontName = Font_GetName(font);
    const int timeLine = TimeLine_Add();
    ASSERT_TRUE(shader_test::LoadShaders({shader_test::PaletteSwap()}));
    background_test::Chunk tilesets({background_test::Tileset("ts_ground")});
    ASSERT_TRUE(tilesets.Load(true));

    struct Case {
        std::string name;
        // `index` is what the name search should return, and it is also the index passed to
        // Asset_GetName for the way back.
        int kind, index;
        const char* nameBack;  // null: the kind names nothing
    };
    // One row for each kind plus a miss. Most indices are positions in the manifest's lists or
    // numbers returned by the add functions. The script differs: its index starts at
    // FUNCTION_INDEX_SCRIPT_BASE, so the first script is not 0. Particle systems are found by
    // name, but Asset_GetName gives null for them.
    const Case cases[] = {
        {"obj_hero", ASSET_OBJECT, 0, "obj_hero"},
        {"obj_shared", ASSET_OBJECT, 1, "obj_shared"},  // the sound of that name comes later in the order
        {"__newsprite0", ASSET_SPRITE, sprite, "__newsprite0"},
        {"snd_beep", ASSET_SOUND, 1, "snd_beep"},
        {"snd_twice", ASSET_SOUND, 3, "snd_twice"},  // the later of two sounds of one name
        {"rm_start", ASSET_ROOM, 0, "rm_start"},
        {"ts_ground", ASSET_TILESET, 0, "ts_ground"},
        {"pth_walk", ASSET_PATH, 0, "pth_walk"},
        {"scr_move", ASSET_SCRIPT, FUNCTION_INDEX_SCRIPT_BASE, "scr_move"},
        {fontName, ASSET_FONT, font, fontName.c_str()},
        {"__newtimeline0", ASSET_TIMELINE, timeLine, "__newtimeline0"},
        {"sh_palette_swap", ASSET_SHADER, 0, "sh_palette_swap"},
        {"seq_walk", ASSET_SEQUENCE, 0, "seq_walk"},
        {"curve_ease", ASSET_ANIMATION_CURVE, 0, "curve_ease"},
        {"ps_sparks", ASSET_PARTICLE_SYSTEM, 1, nullptr},
        {"nothing by this name", ASSET_NONE, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Call(F_Asset_Get_Index, {Text(c.name)}).val, c.index);
        EXPECT_EQ(Call(F_Asset_Get_Type, {Text(c.name)}).val, c.kind);
        const char* named = Asset_GetName(c.index, c.kind);
        // A std::string cannot be built from a null pointer, so null becomes "(none)" on both
        // sides before comparing. The rows for the particle system and the unknown name rely on
        // this.
        EXPECT_EQ(named != nullptr ? std::string(named) : std::string("(none)"),
            c.nameBack != nullptr ? std::string(c.nameBack) : std::string("(none)"));
    }
    // The name search gives "obj_shared" to the object, yet the sound that has the same name is
    // still reached by its index and kind.
    EXPECT_STREQ(Asset_GetName(0, ASSET_SOUND), "obj_shared") << "the sound's own name by its kind";
    // With four sounds, 4 is the first index past the end; -1 checks the lower side.
    EXPECT_EQ(Asset_GetName(4, ASSET_SOUND), nullptr);
    EXPECT_EQ(Asset_GetName(-1, ASSET_SOUND), nullptr);

    // Everything loaded beyond the fixture's own tables is released here. Clearing the chunk
    // loaders and the file matters too, because both are global and would otherwise carry over
    // into the next test.
    Shader_FreeAll();
    Background_Free();
    Font_Shutdown();
    Audio_Shutdown();
    ParticleAssets_Clear();
    Path_FreeAll();
    Sequences_Shutdown();
    Script_Free();
    GameData_ClearChunkLoaders();
    GameData_SetFile(nullptr, 0);
    g_GCEnabled = collectorWasEnabled;
}

TEST_F(ResourceTest, ScriptExecuteExtCutsTheArgumentsFromTheArray)
{
    struct Case {
        std::vector<RValue> extra;  // offset and count
        std::vector<double> passed;
    };
    // The array is {1, 2, 3} in all rows. No extras pass all of it, and offset 1 passes {2, 3}.
    // Offset 3 equals the length and is allowed, passing nothing. Offset 0 with count 2 gives {1,
    // 2}. A count of 0 or below, such as -4, passes nothing and does not read backwards.
    const std::vector<Case> cases = {
        {{}, {1, 2, 3}},
        {{1.0}, {2, 3}},
        {{3.0}, {}},
        {{0.0, 2.0}, {1, 2}},
        {{0.0, 0.0}, {}},
        {{1.0, -4.0}, {}},
    };
    for (const Case& c : cases) {
        // The argument order of the built-in is function number, array, then the optional offset
        // and count.
        std::vector<RValue> args{static_cast<double>(recorder), Array({1, 2, 3})};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        // A marker that no row expects. Without it, the rows that pass nothing would succeed even
        // if the recorder was not called at all.
        s_received = {-99};
        const RValue result = Call(F_Script_Execute_Ext, args);
        EXPECT_EQ(s_received, c.passed);
        EXPECT_EQ(result.val, static_cast<double>(c.passed.size()));
    }
    // The plain form passes on whatever follows the function number, so two arguments arrive, not
    // three.
    EXPECT_EQ(Call(F_Script_Execute, {static_cast<double>(recorder), 7.0, 8.0}).val, 2.0);
    EXPECT_EQ(s_received, (std::vector<double>{7, 8}));
}

TEST_F(ResourceTest, BadNumbersAndListsRaiseTheirErrors)
{
    struct Case {
        BuiltinFunction function;
        std::vector<RValue> args;
        const char* message;
    };
    // Offsets run from 0 to the length inclusive, so for three elements 4 and -1 fail while 3
    // would pass. A value that is no array gets its own message when no offset is given; with
    // offset 1 the range check speaks first and treats it as length 0, hence "0..0". The last row
    // passes no arguments at all.
    const std::vector<Case> cases = {
        {F_Script_Execute_Ext, {static_cast<double>(recorder), Array({1, 2, 3}), 4.0},
            "array base offset 4 is out of range 0..3"},
        {F_Script_Execute_Ext, {static_cast<double>(recorder), Array({1, 2, 3}), -1.0},
            "array base offset -1 is out of range 0..3"},
        {F_Script_Execute_Ext, {static_cast<double>(recorder), 5.0}, "script_execute_ext : argument 2 is not an array"},
        {F_Script_Execute_Ext, {static_cast<double>(recorder), 5.0, 1.0}, "array base offset 1 is out of range 0..0"},
        {F_Script_Execute, {50000.0}, "Trying to execute non-existing script."},
        {F_Script_Execute, {-1.0}, "Trying to execute non-existing script."},
        {F_Script_Execute, {}, "Trying to execute non-existing script."},
    };
    for (const Case& c : cases) {
        // Messages pile up over a test, so they are dropped before each row.
        Reports().clear();
        Call(c.function, c.args);
        // Comparing the whole list also shows that a single message was raised, not one followed
        // by others.
        EXPECT_EQ(Reports(), std::vector<std::string>{c.message});
    }
}

// Numbers that lead to no function answer with two different texts: 50000 gives "<unknown>", while
// -5 and 100000 give "<undefined>".
TEST_F(ResourceTest, ScriptNamesByNumber)
{
    EXPECT_EQ(TextOf(Call(F_Script_Get_Name, {-5.0})), "<undefined>");
    EXPECT_EQ(TextOf(Call(F_Script_Get_Name, {static_cast<double>(recorder)})), "recorder");
    EXPECT_EQ(TextOf(Call(F_Script_Get_Name, {50000.0})), "<unknown>");
    EXPECT_EQ(TextOf(Call(F_Script_Get_Name, {100000.0})), "<undefined>");
    EXPECT_EQ(Call(F_Script_Exists, {100000.0}).val, 0.0);
}

TEST_F(ResourceTest, AddedRoomsTakeTheNextIndexAndItsName)
{
    for (int room = 0; room < 5; ++room)
        Room_Add();
    // A width that marks room 2, so the copies made from it below can be recognised.
    Room_Get(2)->width = 320;
    // Rooms 0 to 4 exist, so the next index is 5. The name follows the index.
    EXPECT_EQ(Call(F_Room_Add).val, 5.0);
    EXPECT_EQ(TextOf(Call(F_Room_Get_Name, {5.0})), "__newroom5");
    // The duplicate carries over the contents of room 2 but is named after its own index.
    EXPECT_EQ(Call(F_Room_Duplicate, {2.0}).val, 6.0);
    EXPECT_EQ(TextOf(Call(F_Room_Get_Name, {6.0})), "__newroom6");
    EXPECT_EQ(Room_Get(6)->width, 320);
    // A missing source gives -1 and adds nothing, which the count confirms: 5 rooms, 1 added and 1
    // duplicated make 7.
    EXPECT_EQ(Call(F_Room_Duplicate, {40.0}).val, -1.0);
    EXPECT_EQ(Room_Count(), 7);
    EXPECT_EQ(Call(F_Room_Exists, {6.0}).val, 1.0);
    EXPECT_EQ(TextOf(Call(F_Room_Get_Name, {7.0})), "<undefined>");

    Call(F_Room_Assign, {1.0, 2.0});
    EXPECT_TRUE(Reports().empty());
    // Assigning copies the source's width into an existing room, and the target keeps its own
    // name.
    EXPECT_EQ(Room_Get(1)->width, 320);
    EXPECT_STREQ(Room_GetName(1), "__newroom1");
    Call(F_Room_Assign, {1.0, 9.0});
    EXPECT_EQ(Reports(), std::vector<std::string>{"Error assigning a room."});
}

// A stored room may name a room's copied camera (room_set_camera); its duplicate keeps that camera
// past the room end, while copies no duplicate names still go.
// A duplicated or assigned room's views get clones of the source views' cameras: one room's camera
// changes leave the other's alone, and the clones outlive the room end as the sources do.
TEST_F(ResourceTest, ACopiedRoomClonesTheCamerasOfItsSourcesViews)
{
    CameraManager_FreeAll();
    // Serves as the template for the cameras below, which are all copies of it.
    const int model = CameraManager_CreateFromRoomView(RoomView{})->id;
    CameraManager_SetFirstFree();
    CCamera* source = CameraManager_CopyCamera(model);
    // Clearing roomCopy makes this camera outlast the room end. The one made two lines further
    // down keeps the flag it was created with and is expected to go.
    source->roomCopy = false;
    const int sourceId = source->id;
    const int unnamedId = CameraManager_CopyCamera(model)->id;
    Room_Add();
    Room_Get(0)->views[1].cameraId = sourceId;
    // No camera has this id. It stands in a second view to show what a copy makes of a dangling
    // number.
    Room_Get(0)->views[3].cameraId = 999;

    EXPECT_EQ(Call(F_Room_Duplicate, {0.0}).val, 1.0);
    Room_Add();
    // Room 2 gets a camera of its own before the assignment, so the test can see what happens to
    // the cameras of a room that is overwritten.
    CCamera* replaced = CameraManager_CopyCamera(model);
    replaced->roomCopy = false;
    const int replacedId = replaced->id;
    Room_Get(2)->views[0].cameraId = replacedId;
    Call(F_Room_Assign, {2.0, 0.0});
    EXPECT_EQ(CameraManager_GetCamera(replacedId), nullptr) << "the replaced room's camera goes with it";
    // Room 1 came from duplicating and room 2 from assigning, and both must meet the same
    // expectations.
    for (const int copy : {1, 2}) {
        SCOPED_TRACE(copy);
        const int cloneId = Room_Get(copy)->views[1].cameraId;
        EXPECT_NE(cloneId, sourceId);
        const CCamera* clone = CameraManager_GetCamera(cloneId);
        ASSERT_NE(clone, nullptr);
        // The clone must have this flag cleared as its source does, or it would not survive the
        // room end checked below.
        EXPECT_FALSE(clone->roomCopy);
        EXPECT_EQ(Room_Get(copy)->views[3].cameraId, -1) << "a view naming no camera gets none";
    }
    EXPECT_EQ(Call(F_Room_Duplicate, {7.0}).val, -1.0);
    // After the room end the source is still the same object and the clone still exists, while the
    // copy that kept its flag is gone.
    CameraManager_RoomEnd();
    EXPECT_EQ(CameraManager_GetCamera(sourceId), source);
    EXPECT_NE(CameraManager_GetCamera(Room_Get(1)->views[1].cameraId), nullptr);
    EXPECT_EQ(CameraManager_GetCamera(unnamedId), nullptr);
    CameraManager_FreeAll();
}

TEST_F(ResourceTest, ObjectDefinitionsReadAndChange)
{
    // Kept as doubles because they are passed on as script values; they are cast back wherever a
    // definition is fetched.
    const double a = Object_Add(), b = Object_Add(), c = Object_Add();
    // The parent numbers are written directly, giving the chain a, b, c. That is enough for
    // F_Object_Is_Ancestor, which follows parentIndex alone.
    Object_GetDefinition(static_cast<int>(a))->parentIndex = static_cast<int32_t>(b);
    Object_GetDefinition(static_cast<int>(b))->parentIndex = static_cast<int32_t>(c);
    Call(F_Object_Set_Sprite, {a, 4.0});
    Call(F_Object_Set_Mask, {a, 5.0});
    Call(F_Object_Set_Solid, {a, 1.0});
    Call(F_Object_Set_Persistent, {a, 1.0});
    Call(F_Object_Set_Visible, {a, 0.0});
    struct Case {
        BuiltinFunction query;
        double existing, missing;
    };
    // `existing` is the answer for object a after the setters above, `missing` the answer for
    // index 99. The visible row expects 0 in both because the flag was switched off.
    const Case cases[] = {{F_Object_Exists, 1, 0}, {F_Object_Get_Sprite, 4, -1}, {F_Object_Get_Mask, 5, -1},
        {F_Object_Get_Solid, 1, 0}, {F_Object_Get_Persistent, 1, 0}, {F_Object_Get_Visible, 0, 0},
        {F_Object_Get_Parent, b, -1}, {F_Object_Get_Physics, 0, 0}};
    for (const Case& q : cases) {
        EXPECT_EQ(Call(q.query, {a}).val, q.existing);
        EXPECT_EQ(Call(q.query, {99.0}).val, q.missing);
    }
    EXPECT_EQ(TextOf(Call(F_Object_Get_Name, {99.0})), "<undefined>");
    EXPECT_EQ(Call(F_Object_Is_Ancestor, {a, c}).val, 1.0);
    // The walk starts at the parent, so an object is not its own ancestor, and the third call
    // shows that the relation does not run downwards.
    EXPECT_EQ(Call(F_Object_Is_Ancestor, {a, a}).val, 0.0);
    EXPECT_EQ(Call(F_Object_Is_Ancestor, {c, a}).val, 0.0);
    // A parent chain that comes back to itself still ends.
    Object_GetDefinition(static_cast<int>(c))->parentIndex = static_cast<int32_t>(a);
    // The chain is now a, b, c, a and so on, with 99 nowhere in it. The step limit ends the walk
    // and gives 0.
    EXPECT_EQ(Call(F_Object_Is_Ancestor, {a, 99.0}).val, 0.0);
}

TEST_F(ResourceTest, ParentChangesAreCheckedAndBringTheParentsEvents)
{
    const double a = Object_Add(), b = Object_Add(), c = Object_Add();
    CObject& child = *Object_GetDefinition(static_cast<int>(a));
    // The event lives on the test's stack while b's map holds a pointer to it, so it has to be
    // taken out of the map before the test returns.
    CEvent parentStep;
    parentStep.owner = static_cast<int32_t>(b);
    // Put into b before a becomes its child, so that setting the parent has something to hand
    // down.
    Object_GetDefinition(static_cast<int>(b))->events.Insert(Event_Key(3, 0), &parentStep);
    // b goes under c first. That makes the chain a, b, c, which the cycle case below needs.
    Call(F_Object_Set_Parent, {b, c});

    Call(F_Object_Set_Parent, {a, b});
    EXPECT_EQ(child.parentIndex, b);
    EXPECT_EQ(child.parent, Object_GetDefinition(static_cast<int>(b)));
    EXPECT_EQ(child.GetEvent(3, 0), &parentStep) << "inherited from the new parent";
    // The event is visible through the child but stays the parent's, so a lookup among the child's
    // own events finds nothing.
    EXPECT_EQ(child.GetOwnEvent(3, 0), nullptr);

    struct Case {
        double object, parent;
        const char* message;  // null: none
    };
    // Three ways to be refused: an object as its own parent is ignored silently, index 99 does not
    // exist, and c under a would close the loop a, b, c, a.
    const Case refused[] = {{a, a, nullptr}, {a, 99.0, "Setting a non-existing parent."},
        {c, a, "Creating a cycle in the parent relation."}};
    for (const Case& r : refused) {
        SCOPED_TRACE(r.parent);
        Reports().clear();
        Call(F_Object_Set_Parent, {r.object, r.parent});
        EXPECT_EQ(Reports(), r.message ? std::vector<std::string>{r.message} : std::vector<std::string>{});
        EXPECT_EQ(child.parentIndex, b) << "the parent stays";
        // The parent's event is still inherited, so a refused change has also restored what the
        // detach took away, not just kept the number.
        EXPECT_EQ(child.GetEvent(3, 0), &parentStep);
        EXPECT_EQ(Object_GetDefinition(static_cast<int>(c))->parentIndex, -1);
    }

    Call(F_Object_Set_Parent, {a, -1.0});
    EXPECT_EQ(child.parentIndex, -1);
    EXPECT_EQ(child.parent, nullptr);
    EXPECT_EQ(child.GetEvent(3, 0), nullptr) << "the inherited event goes with the parent";
    // The link is removed from both ends: the former parent no longer lists a among its children.
    EXPECT_EQ(Object_GetDefinition(static_cast<int>(b))->children.Find(static_cast<int32_t>(a)), nullptr);
    // Takes the pointer to the local event out before the event goes out of scope and TearDown
    // frees the objects.
    Object_GetDefinition(static_cast<int>(b))->events.Remove(Event_Key(3, 0));
}

TEST_F(ResourceTest, ObjectsAreAddedDeletedAndTheOldEventBuiltInsOnlyLog)
{
    // Captures what is written to the consoles for the check at the end of the test.
    ConsoleRecorder consoles;
    const double first = Call(F_Object_Add, {}).val;
    EXPECT_EQ(Call(F_Object_Add, {}).val, first + 1);
    EXPECT_EQ(Call(F_Object_Delete, {first}).val, 1.0);
    EXPECT_FALSE(Object_Exists(static_cast<int>(first)));
    // The second delete of the same index finds nothing, gives 0 and raises the one error
    // recorded.
    EXPECT_EQ(Call(F_Object_Delete, {first}).val, 0.0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Trying to delete non-existing object."});
    // The object has no such event, so clearing it does nothing. The single console line expected
    // below comes from the add call.
    Call(F_Object_Event_Clear, {first + 1, 3.0, 0.0});
    Call(F_Object_Event_Add, {first + 1, 3.0, 0.0, 0.0});
    EXPECT_EQ(consoles.Debug(), std::vector<std::string>{"object_event_add :: deprecated function\n"});
}

TEST_F(ResourceTest, RoomSettersChangeOnlyRoomsThatExist)
{
    const double room = Room_Add();
    Call(F_Room_Set_Width, {room, 320.0});
    Call(F_Room_Set_Height, {room, 200.0});
    Call(F_Room_Set_Caption, {room, Text("Tiles")});
    Call(F_Room_Set_Background_Colour, {room, 255.0, 0.0});
    Call(F_Room_Set_Viewport, {room, 1.0, 1.0, 10.0, 20.0, 300.0, 200.0});
    Call(F_Room_Set_Camera, {room, 1.0, 7.0});
    // View -1 and, in the next call, room 40 do not exist. Both calls must pass without effect,
    // and the width of 320 checked below shows that the second reached no other room.
    Call(F_Room_Set_Camera, {room, -1.0, 9.0});
    Call(F_Room_Set_Width, {40.0, 1.0});
    const CRoom& stored = *Room_Get(static_cast<int>(room));
    EXPECT_EQ(stored.width, 320);
    EXPECT_EQ(stored.height, 200);
    EXPECT_EQ(stored.caption, "Tiles");
    EXPECT_EQ(stored.colour, 255);
    EXPECT_FALSE(stored.showColour);
    // Copies the numbers out of a script array so that it can be compared as a whole with a
    // vector.
    auto reals = [](const RValue& value) {
        std::vector<double> out;
        for (int i = 0; i < value.pRefArray->length; ++i)
            out.push_back(value.pRefArray->items[i].val);
        return out;
    };
    EXPECT_EQ(reals(Call(F_Room_Get_Viewport, {room, 1.0})), (std::vector<double>{1, 10, 20, 300, 200}));
    // Index 8 is one past the last view and gives five zeros, not an empty array.
    EXPECT_EQ(reals(Call(F_Room_Get_Viewport, {room, 8.0})), (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Call(F_Room_Get_Camera, {room, 1.0}).val, 7.0);
    // View 0 was not set. Its -1 shows that the camera went to view 1 alone and that the call with
    // view -1 did not land here.
    EXPECT_EQ(Call(F_Room_Get_Camera, {room, 0.0}).val, -1.0);

    const RValue added = Call(F_Room_Instance_Add, {room, 16.0, 24.0, 0.0});
    EXPECT_EQ(added.Kind(), VALUE_REF);
    ASSERT_EQ(stored.storedInstances.size(), 1u);
    // The reference is compared bit for bit: the stored record's id in the low part, combined with
    // the fixed high bits.
    EXPECT_EQ(added.v64, int64_t{stored.storedInstances[0].id} | int64_t{0x7FF8000000000000});
    // With no room 40 the id is -1. Its bits are all set already, so combining them with the high
    // bits leaves -1.
    EXPECT_EQ(Call(F_Room_Instance_Add, {40.0, 0.0, 0.0, 0.0}).v64, int64_t{-1});
    Call(F_Room_Instance_Clear, {room});
    EXPECT_TRUE(stored.storedInstances.empty());
}

TEST_F(ResourceTest, TimeLinesAreAddedFilledAndDeleted)
{
    EXPECT_EQ(Call(F_Timeline_Add).val, 0.0);
    EXPECT_EQ(Call(F_Timeline_Add).val, 1.0);
    EXPECT_EQ(Call(F_Timeline_Add).val, 2.0);
    EXPECT_EQ(TextOf(Call(F_Timeline_Get_Name, {1.0})), "__newtimeline1");
    // A time line without moments answers 0, a missing one -1.
    EXPECT_EQ(Call(F_Timeline_Max_Moment, {1.0}).val, 0.0);
    EXPECT_EQ(Call(F_Timeline_Max_Moment, {9.0}).val, -1.0);
    EXPECT_EQ(Call(F_Timeline_Size, {9.0}).val, -1.0);

    const double r = recorder;
    // The steps are given out of order and 30 comes twice. The result is three moments at 10, 20
    // and 30, and the second 30 with script 7 has no effect.
    for (const auto& [step, script] : {std::pair{30.0, r}, {10.0, r}, {30.0, 7.0}, {20.0, r}})
        Call(F_Timeline_Moment_Add_Script, {1.0, step, script});
    // A step that has a moment already keeps its first script.
    const CTimeLine& line = *TimeLine_Get(1);
    ASSERT_EQ(line.Count(), 3);
    EXPECT_EQ(line.GetMomentTime(0), 10);
    // Position 2 is step 30. Finding the recorder there and not script 7 shows that the first
    // insertion won.
    EXPECT_EQ(line.GetMomentEvent(2), TimeLine_ScriptEntry(recorder));
    EXPECT_EQ(Call(F_Timeline_Size, {1.0}).val, 3.0);
    EXPECT_EQ(Call(F_Timeline_Max_Moment, {1.0}).val, 30.0);
    // Clearing a moment keeps the count: the last step stays, without an entry.
    Call(F_Timeline_Moment_Clear, {1.0, 20.0});
    EXPECT_EQ(Call(F_Timeline_Size, {1.0}).val, 3.0);
    // The entries move down over the cleared one: three script entries become two, followed by an
    // empty one at position 2.
    EXPECT_EQ(line.GetMomentEvent(1), TimeLine_ScriptEntry(recorder));
    EXPECT_EQ(line.GetMomentEvent(2), TimeLineEntry{0});

    // Deleting 0 moves the later time lines down; the table keeps its length.
    EXPECT_EQ(Call(F_Timeline_Delete, {0.0}).val, 1.0);
    EXPECT_EQ(TextOf(Call(F_Timeline_Get_Name, {0.0})), "__newtimeline1");
    EXPECT_EQ(Call(F_Timeline_Exists, {2.0}).val, 0.0);
    EXPECT_EQ(TextOf(Call(F_Timeline_Get_Name, {2.0})), "<undefined>");
    // The table still has three places, the last of them empty. Adding does not reuse that place
    // but appends, which gives 3.
    EXPECT_EQ(Call(F_Timeline_Add).val, 3.0);
    EXPECT_EQ(TimeLine_FindByName("__newtimeline0"), -1);
    // Place 2 lies within the table but is empty, so deleting it counts as deleting something that
    // does not exist.
    EXPECT_EQ(Call(F_Timeline_Delete, {2.0}).val, 0.0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Trying to delete non-existing timeline."});
    // Index 0 is the time line filled above, moved down by the delete. Clearing drops its moments,
    // so the size goes from 3 to 0 and not to -1.
    Call(F_Timeline_Clear, {0.0});
    EXPECT_EQ(Call(F_Timeline_Size, {0.0}).val, 0.0);
}

}  // namespace
