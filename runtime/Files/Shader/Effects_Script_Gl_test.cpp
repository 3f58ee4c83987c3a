// Script effects and the effect built-ins in a room drawn by the frame's draw pass: a layer named
// "effect_recorder" gets the effect whose constructor script records every call of its methods, in
// the order the step, the draw pass and the room's start and end make them; the fx_ built-ins read
// and set a filter's parameters and the layer built-ins move effects between layers.

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/CompiledLink.h"
#include "Files/Script/Script.h"
#include "Files/Script/ScriptChunk_test.h"
#include "Files/Shader/EffectParameters.h"
#include "Files/Shader/Effect_Builtins.h"
#include "Files/Shader/Effects_GlRoom_test.h"
#include "Files/Value/Property.h"
#include "Files/Value/Struct.h"

namespace {
using namespace effects_test;
using builtin_calls::Call;
using builtin_calls::Text;

// Equality is defaulted over all five fields, so comparing two lists of these checks the order of
// the calls, the event context each ran in and the first argument, all at once.
struct Called {
    std::string method;
    int eventType, eventNumber, eventObject;
    int argument;  // the first argument as an int, -1 without one
    bool operator==(const Called&) const = default;
};

// One log for the whole process, because the recorders are plain functions with no object to keep
// it in. It outlives a test, so SetUp has to empty it.
std::vector<Called>& Calls()
{
    static std::vector<Called> calls;
    return calls;
}

// The position in this list ties a name to its recorder: index 1 is "layer_begin", Record<1> and
// RECORDERS[1]. A name added or moved here needs the same change in RECORDERS and in the count of
// the constructor's loop.
constexpr const char* METHODS[] = {"step", "layer_begin", "layer_end", "room_start", "room_end", "cleanup"};

// The method's index is a template argument, so each instance is a separate function that knows
// its own name without being passed any data.
template <int Method>
void Record(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // The event context is read at the moment of the call, which is what lets a test tell a call
    // made inside the draw pass from one made outside it.
    Calls().push_back({METHODS[Method], g_EventContext.type, g_EventContext.number, g_EventContext.object,
        argc > 0 ? args[0].ToInt32() : -1});
}

constexpr ScriptRefNative RECORDERS[] = {Record<0>, Record<1>, Record<2>, Record<3>, Record<4>, Record<5>};

// The constructor: the struct it makes answers every method by recording the call.
RValue& RecorderConstructor(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    // The struct being constructed arrives as self; the methods are added to it directly, and the
    // result is handed back untouched.
    WZObjectBase* made = Instance_AsObject(self);
    for (int method = 0; method < 6; ++method)
        made->AddObject(METHODS[method], Method_CreateNative(RECORDERS[method], 1, false), PROPERTY_FLAGS_METHOD);
    return result;
}

// The members hold a chain of pointers: g_CompiledLink points to m_link, whose function table is
// the storage of m_entries. They are members rather than locals of SetUp so that the chain lasts
// through the test body.
class ScriptEffectGlTest : public EffectsGlTest {
protected:
    void SetUp() override
    {
        EffectsGlTest::SetUp();
        // The world's event functions stay where its objects find them; the constructor comes after.
        m_entries.assign(g_CompiledLink->functions, g_CompiledLink->functions + g_CompiledLink->compiledFunctionCount);
        // Appending keeps the index of every copied function. With three of them, the constructor
        // gets index 3 and the count becomes 4.
        m_entries.push_back(
            {"_effect_recorder", reinterpret_cast<CompiledFunctionPointer>(&RecorderConstructor), nullptr});
        m_link = *g_CompiledLink;
        m_link.compiledFunctionCount = static_cast<int>(m_entries.size());
        // Taken after the last push_back, since a later one could move the storage and leave this
        // pointer dangling.
        m_link.functions = m_entries.data();
        g_CompiledLink = &m_link;
        // The script chunk binds the name to the last entry of the table, hence the size less one.
        m_chunk = ScriptChunkOf({{"_effect_recorder", static_cast<uint32_t>(m_entries.size() - 1)}});
        ASSERT_TRUE(Script_Load(m_chunk.data(), static_cast<uint32_t>(m_chunk.size()), 0,
                        static_cast<uint32_t>(m_chunk.size()))
            && Script_Prepare({}));
        Calls().clear();
    }

    void TearDown() override
    {
        EffectsGlTest::TearDown();
        Script_Free();
    }

    // The tests look this layer up by its id 5 and expect the same number in the recorded calls,
    // so the id can't change alone.
    static gamedata::RoomDefinition RecordedRoom(bool visible)
    {
        gamedata::RoomDefinition room = Room(std::nullopt, std::nullopt);
        room.layers.push_back({.name = "effect_recorder", .id = 5, .depth = 20, .visible = visible});
        return room;
    }

    std::vector<CompiledFunctionEntry> m_entries;
    CompiledLink m_link{};
    std::vector<uint8_t> m_chunk;
};

TEST_F(ScriptEffectGlTest, AScriptEffectsMethodsAreCalledInTheirOrderEveryFrame)
{
    ASSERT_TRUE(s_offscreen);
    ASSERT_TRUE(LoadRoom(RecordedRoom(true)));
    ASSERT_NE(Layer_EffectHost(Layer_FindByID(&m_room->layers, 5)), nullptr);
    // Room start and end are called by the test itself; Frame contributes just the step and the
    // calls around the drawing.
    EffectsManager_CallRoomMethod("room_start", m_room, false);
    Frame();
    Frame();
    EffectsManager_CallRoomMethod("room_end", m_room, false);
    // The context is read here, after both frames, yet compared with calls recorded before and
    // during them. The match therefore also shows that a frame leaves the context as it found it.
    const Called roomStart{"room_start", g_EventContext.type, g_EventContext.number, g_EventContext.object, -1};
    Called roomEnd = roomStart;
    roomEnd.method = "room_end";
    // Outside the draw pass the event context is the test's own.
    const Called step{"step", roomStart.eventType, roomStart.eventNumber, roomStart.eventObject, -1};
    // The first 5 is the event's object and the second the method's argument; both carry the
    // layer's id while it is drawn.
    const Called begin{"layer_begin", EVENT_DRAW, DRAW_EVENT_DRAW, 5, 5};
    const Called end{"layer_end", EVENT_DRAW, DRAW_EVENT_DRAW, 5, 5};
    const std::vector<Called> expected{roomStart, step, begin, end, step, begin, end, roomEnd};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(ScriptEffectGlTest, AnInvisibleOrSwitchedOffLayersEffectIsNeitherSteppedNorCalledAroundItsDrawing)
{
    ASSERT_TRUE(s_offscreen);
    ASSERT_TRUE(LoadRoom(RecordedRoom(false)));
    Frame();
    EXPECT_TRUE(Calls().empty());
    CLayer* layer = Layer_FindByID(&m_room->layers, 5);
    // The layer is made visible again so that the switch alone can account for the calls staying
    // away in the next frame.
    layer->visible = true;
    RValue args[] = {Effect_Int32(5), RValue(false)};
    Call(F_Layer_Enable_FX, {args[0], args[1]});
    // The built-in already answers with the requested state, while the layer's own field keeps the
    // old one until a step has run.
    EXPECT_EQ(Call(F_Layer_FX_Is_Enabled, {args[0]}).val, 0.0);
    EXPECT_TRUE(layer->effectEnabled) << "the switch takes effect at the next step";
    Frame();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Call(F_Layer_FX_Is_Enabled, {RValue(99.0)}).val, 1.0) << "a missing layer answers 1";
}

TEST_F(ScriptEffectGlTest, TheFxBuiltinsReadAndSetAFiltersParametersAndMoveItBetweenLayers)
{
    ASSERT_TRUE(s_offscreen);
    ASSERT_TRUE(LoadRoom(Room(std::nullopt, std::nullopt)));
    const RValue effect = Call(F_FX_Create, {Text("_filter_tint")});
    ASSERT_TRUE(EffectsManager_IsFXObject(effect));
    EXPECT_EQ(builtin_calls::TextOf(Call(F_FX_Get_Name, {effect})), "_filter_tint");
    EXPECT_EQ(builtin_calls::TextsOf(Call(F_FX_Get_Parameter_Names, {effect})), std::vector<std::string>{"g_TintColour"});
    const RValue defaults = Call(F_FX_Get_Parameter, {effect, Text("g_TintColour")});
    ASSERT_EQ(defaults.Kind(), VALUE_ARRAY);
    ASSERT_EQ(Array_Length(defaults.pRefArray), 4);
    EXPECT_EQ(Array_ElementPtr(defaults.pRefArray, 3)->val, 1.0);

    // The four components are passed as separate arguments and end up as one array of four, read
    // back below.
    Call(F_FX_Set_Parameter, {effect, Text("g_TintColour"), RValue(0.5), RValue(0.25), RValue(1.0), RValue(1.0)});
    const RValue set = Call(F_FX_Get_Parameter, {effect, Text("g_TintColour")});
    ASSERT_EQ(set.Kind(), VALUE_ARRAY);
    EXPECT_EQ(Array_ElementPtr(set.pRefArray, 0)->val, 0.5);
    {
        // The braces bound the console's replacement: its destructor puts the previous one back
        // before the checks that follow.
        RecordingConsole console(DebugConsole);
        // One number for a parameter of four, then a name the filter doesn't declare: each call is
        // refused with one line on the console.
        Call(F_FX_Set_Parameter, {effect, Text("g_TintColour"), RValue(0.5)});
        Call(F_FX_Set_Parameter, {effect, Text("g_Nothing"), RValue(0.5)});
        ASSERT_EQ(console.lines.size(), 2u);
        EXPECT_NE(console.lines[0].find("takes an array of 4 numbers"), std::string::npos) << console.lines[0];
        EXPECT_NE(console.lines[1].find("has no parameter"), std::string::npos) << console.lines[1];
    }
    EXPECT_EQ(Call(F_FX_Get_Parameter, {effect, Text("g_Nothing")}).val, -1.0);
    EXPECT_EQ(static_cast<EffectInstance*>(effect.pObj)->FindHostMember("g_Nothing"), nullptr)
        << "an undeclared name adds no member";
    EXPECT_EQ(Array_ElementPtr(Call(F_FX_Get_Parameter, {effect, Text("g_TintColour")}).pRefArray, 0)->val, 0.5)
        << "a refused value leaves the parameter as it was";

    EXPECT_EQ(Call(F_FX_Get_Single_Layer, {effect}).val, 0.0);
    Call(F_FX_Set_Single_Layer, {effect, RValue(true)});
    EXPECT_EQ(Call(F_FX_Get_Single_Layer, {effect}).val, 1.0);

    const RValue layer = Effect_Int32(2);
    Call(F_Layer_Set_FX, {layer, effect});
    Call(F_Layer_Set_FX, {layer, effect});
    EXPECT_EQ(m_room->layers.effectLayers, std::vector<int32_t>{2}) << "the room lists the layer once";
    // Comparing the pointers shows that the layer holds the very object it was given, not a copy.
    EXPECT_EQ(Call(F_Layer_Get_FX, {layer}).pObj, effect.pObj);
    Call(F_Layer_Clear_FX, {layer});
    EXPECT_EQ(Call(F_Layer_Get_FX, {layer}).val, -1.0);
    EXPECT_TRUE(m_room->layers.effectLayers.empty());
    EXPECT_EQ(Call(F_FX_Create, {Text("")}).val, -1.0);
}

TEST_F(ScriptEffectGlTest, ALayerNamedForAFilterGetsItFromItsNameWorkingOnEverythingBelow)
{
    ASSERT_TRUE(s_offscreen);
    gamedata::RoomDefinition room = Room(std::nullopt, std::nullopt);
    room.layers.push_back({.name = "filter_tint", .id = 6, .depth = 30});
    ASSERT_TRUE(LoadRoom(room));
    const RValue& effect = Layer_FindByID(&m_room->layers, 6)->effect;
    ASSERT_TRUE(EffectsManager_IsFXObject(effect));
    EXPECT_EQ(builtin_calls::TextOf(Call(F_FX_Get_Name, {effect})), "_filter_tint");
    // The member exists but holds undefined, which is different from being absent; the built-in
    // still reports 0 for it.
    const RValue* single = static_cast<EffectInstance*>(effect.pObj)->FindHostMember("krAffectsSingleLayerOnly");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call(F_FX_Get_Single_Layer, {effect}).val, 0.0);
}

TEST_F(ScriptEffectGlTest, SerialsCountUpAndRestartAfterTheLargestInt32)
{
    ASSERT_TRUE(s_offscreen);
    ASSERT_TRUE(LoadRoom(Room(std::nullopt, std::nullopt)));
    // One below the limit, so the first effect takes INT32_MAX itself and the second has to
    // restart at 0 instead of overflowing.
    EffectsManager_SetSerialCounter(INT32_MAX - 1);
    EXPECT_EQ(EffectsManager_CreateEffect("_filter_tint")->serial, INT32_MAX);
    EXPECT_EQ(EffectsManager_CreateEffect("_filter_tint")->serial, 0);
}

}  // namespace
