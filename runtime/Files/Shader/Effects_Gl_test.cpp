// Filters drawn by the frame's draw pass on OpenGL (SDL's offscreen driver, Mesa in software): the
// built-in tint over everything below its layer and the built-in invert over one layer alone, read
// back from the window and held against the pixels the test computes from the same room drawn
// without them; the temporary-surface pool across many frames; and effects that cannot be made.

#include <cmath>
#include <cstdlib>

#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Object/Event.h"
#include "Files/Shader/BuiltinFilters.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/Shader/Effects_GlRoom_test.h"
#include "Files/Shader/TempSurfaces.h"

namespace {
using namespace effects_test;

bool Near(int a, int b) { return std::abs(a - b) <= 1; }

TEST_F(EffectsGlTest, ATintOverEverythingBelowAndAnInvertOfOneLayerChangeExactlyTheirPixels)
{
    ASSERT_TRUE(s_offscreen);
    // Colour texts give their bytes from the lowest up: red 1, green 0x80, blue 0x40.
    ASSERT_TRUE(LoadRoom(Room(TintLayer("#FF4080FF"), "_filter_invert")));
    const CLayer* top = Layer_FindByID(&m_room->layers, 4);
    ASSERT_NE(Layer_EffectHost(top), nullptr) << "the invert filter on the layer of the green square";
    // The same room with its effects switched off gives the picture the filters work on.
    SwitchEffects(false);
    const std::vector<Rgb> plain = Frame();
    ASSERT_EQ(plain.size(), static_cast<size_t>(WIDTH * HEIGHT));
    const auto at = [](int x, int y) { return static_cast<size_t>(y * WIDTH + x); };
    ASSERT_EQ(plain[at(150, 150)].r, 255) << "the red square";
    ASSERT_EQ(plain[at(350, 150)].g, 255) << "the green square";
    SwitchEffects(true);
    const std::vector<Rgb> filtered = Frame();
    ASSERT_EQ(filtered.size(), plain.size());
    const float tint[3] = {1.0f, 128.0f / 255.0f, 64.0f / 255.0f};
    int wrong = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const Rgb& was = plain[at(x, y)];
            const bool onTop = x >= 300 && x < 400 && y >= 100 && y < 200;
            // The top layer's own pixels are inverted; everything below the tint is tinted.
            const Rgb expected = onTop ? Rgb{255 - was.r, 255 - was.g, 255 - was.b}
                                       : Rgb{static_cast<int>(std::lround(was.r * tint[0])),
                                             static_cast<int>(std::lround(was.g * tint[1])),
                                             static_cast<int>(std::lround(was.b * tint[2]))};
            const Rgb& got = filtered[at(x, y)];
            if (!Near(got.r, expected.r) || !Near(got.g, expected.g) || !Near(got.b, expected.b)) {
                if (wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << got.r << " " << got.g << " " << got.b
                                  << ", expected " << expected.r << " " << expected.g << " " << expected.b;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(GR_Surface_Stack_Depth(), 0);
}

TEST_F(EffectsGlTest, TemporarySurfacesAreReusedEveryFrameAndFreedWhenNoFilterRuns)
{
    ASSERT_TRUE(s_offscreen);
    ASSERT_TRUE(LoadRoom(Room(TintLayer("#FFFFFFFF"), "_filter_invert")));
    // Through the draw pass: each filter takes the pooled surface of the application surface's size.
    Frame();
    Frame();
    EXPECT_EQ(TempSurface_Count(), 1) << "both filters share one surface: each releases it before the next acquires";

    // The filter pass alone, on a small target, for many frames: the pool does not grow.
    WZObjectBase* tint = Layer_EffectHost(Layer_FindByID(&m_room->layers, 3));
    ASSERT_NE(tint, nullptr);
    const int target = GR_Surface_Create(16, 16, -1, 6);
    const EventContext saved = g_EventContext;
    g_EventContext.type = EVENT_DRAW;
    g_EventContext.number = DRAW_EVENT_DRAW;
    for (int frame = 0; frame < 1000; ++frame) {
        EffectsManager_Step(m_room);
        ASSERT_TRUE(GR_Surface_Set_Target(target));
        Object_CallMethodIfPresent(tint, "layer_end", 0, nullptr);
        GR_Surface_Reset_Target();
        ASSERT_LE(TempSurface_Count(), 2) << "frame " << frame;
    }
    g_EventContext = saved;
    EXPECT_EQ(TempSurface_Count(), 1) << "the window-sized surface, idle since the draws, has gone";
    // No filter runs any more: a surface released in a frame lives through the next two steps.
    EffectsManager_Step(m_room);
    EXPECT_EQ(TempSurface_Count(), 1);
    EffectsManager_Step(m_room);
    EXPECT_EQ(TempSurface_Count(), 1);
    EffectsManager_Step(m_room);
    EXPECT_EQ(TempSurface_Count(), 0);
    GR_Surface_Free(target, true);
}

TEST_F(EffectsGlTest, EveryBuiltinFilterCompilesOnTheDeviceAndMakesItsEffect)
{
    ASSERT_TRUE(s_offscreen);
    std::vector<std::string> names;
    for (const builtin_filters::BuiltinFilter& filter : builtin_filters::FILTERS)
        names.emplace_back(filter.name);
    ASSERT_TRUE(Load(Painter(), Room(std::nullopt, std::nullopt),
        [&](gamedata::GameDataWriter& writer) { EXPECT_EQ(AddFilters(writer, names), ""); }, {"SHDR", "FEDS"}));
    ASSERT_EQ(Shader_Count(), static_cast<int>(names.size()));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const CShader* shader = Shader_Get(Shader_Find((name + "_shader").c_str()));
        ASSERT_NE(shader, nullptr);
        EXPECT_FALSE(shader->failed) << shader->error;
        EXPECT_NE(EffectsManager_CreateEffect(name.c_str()), nullptr);
    }
}

struct BadEffect {
    const char* what;
    std::optional<gamedata::RoomLayer> layer;
    std::vector<gamedata::ShaderDefinition> shaders;
    const char* line;  // a piece of the one line it gives
};

gamedata::ShaderDefinition BrokenFilter()
{
    std::optional<gamedata::ShaderDefinition> shader = gamedata::BuiltinFilterShader("_filter_invert");
    shader->name = "_filter_broken_shader";
    shader->pixelSource = "#version 330 core\nout vec4 result;\nvoid main() { result = undeclared; }\n";
    return *shader;
}

TEST_F(EffectsGlTest, AnEffectThatCannotBeMadeGivesOneLineAndTheLayerDrawsWithoutIt)
{
    ASSERT_TRUE(s_offscreen);
    gamedata::RoomLayer unknown{.name = "Tint", .id = 3, .type = gamedata::RoomLayerType::Effect, .depth = 40};
    unknown.effectType = "_filter_nothing";
    gamedata::RoomLayer unknownParameter = TintLayer("#FF4080FF");
    unknownParameter.properties[0].name = "g_Strength";
    gamedata::RoomLayer wrongSize = TintLayer("#FF4080FF");
    wrongSize.properties[0] = {.type = 0, .name = "g_TintColour", .value = "0.5"};
    gamedata::RoomLayer wrongType = TintLayer("#FF4080FF");
    wrongType.properties[0] = {.type = 2, .name = "g_TintColour", .value = "sprite"};
    gamedata::RoomLayer broken{.name = "filter_broken", .id = 3, .type = gamedata::RoomLayerType::Effect, .depth = 40};
    const BadEffect cases[] = {
        {"an unknown filter", unknown, {}, "no shader \"_filter_nothing_shader\""},
        {"an unknown parameter", unknownParameter, {}, "no parameter \"g_Strength\""},
        {"a parameter of the wrong size", wrongSize, {}, "takes 4 float value(s), the room gives 1 number(s)"},
        {"a parameter of the wrong type", wrongType, {}, "the room gives 1 text(s)"},
        {"a shader that does not compile", broken, {BrokenFilter()}, "did not compile"},
    };
    m_prepare = false;
    ASSERT_TRUE(LoadRoom(Room(std::nullopt, std::nullopt)));
    const std::vector<Rgb> plain = Frame();
    Unload();
    m_prepare = true;
    for (const BadEffect& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines;
        {
            effects_test::RecordingConsole console(DebugConsole);
            ASSERT_TRUE(LoadRoom(Room(c.layer, std::nullopt), c.shaders));
            lines = console.lines;
        }
        std::vector<std::string> effectLines;
        for (const std::string& line : lines)
            if (line.find("effect") != std::string::npos || line.find("Filter") != std::string::npos)
                effectLines.push_back(line);
        ASSERT_EQ(effectLines.size(), 1u) << (lines.empty() ? "" : lines[0]);
        EXPECT_NE(effectLines[0].find(c.line), std::string::npos) << effectLines[0];
        EXPECT_EQ(Layer_EffectHost(Layer_FindByID(&m_room->layers, 3)), nullptr);
        const std::vector<Rgb> drawn = Frame();
        ASSERT_EQ(drawn.size(), plain.size());
        EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), plain.begin(),
            [](const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }))
            << "the room draws as without the effect";
        EXPECT_EQ(TempSurface_Count(), 0);
        Unload();
    }
}

}  // namespace
