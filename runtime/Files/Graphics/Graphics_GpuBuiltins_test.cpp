// The gpu_ built-ins over the render-state manager, and the light built-ins.

#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Graphics/Graphics_GpuBuiltins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/Function_Registry.h"
#include "Files/DS/DS_Fixture_test.h"
#include "Files/DS/DS_Map.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_DS.h"
#include "Files/Graphics_API/Graphics_Lights.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Value/Array.h"

namespace {

// Runs built-ins by their registered names, as a script would, and checks the outcome either
// through the matching getter or directly in g_RenderStateManager and the light state. Both are
// globals shared by the whole test program, so SetUp and TearDown put them back to their defaults;
// the literal defaults in the tests, such as source factor 5 and destination factor 6, rely on
// that. Script errors are collected in Reports and printed messages in Lines, and a test compares
// them as exact text.
class GpuBuiltinsTest : public DsFixture {
protected:
    void SetUp() override
    {
        DsFixture::SetUp();
        // The registry outlives a single test, so registration runs only while the name is still
        // unknown; running it again would also reset the matrix stack.
        if (Function_FindBuiltin("gpu_set_blendmode") < 0)
            Gpu_InitFunctions();
        g_RenderStateManager.Init();
        Lights_Reset();
    }

    void TearDown() override
    {
        g_RenderStateManager.Init();
        Lights_Reset();
        DsFixture::TearDown();
    }

    // An unregistered name fails the test and yields a default RValue rather than a call through a
    // null pointer, so the rest of the test still runs.
    static RValue Run(const char* name, std::vector<RValue> args = {})
    {
        const BuiltinFunction function = Function_Registered(name).function;
        EXPECT_NE(function, nullptr) << name;
        return function == nullptr ? RValue() : builtin_calls::Call(function, std::move(args));
    }

    // A result of another kind becomes -12345, a value no test expects, so a getter that returns
    // the wrong type fails the comparison instead of passing by chance.
    static double Real(const char* name, std::vector<RValue> args = {})
    {
        const RValue result = Run(name, std::move(args));
        return result.Kind() == VALUE_REAL ? result.val : -12345.0;
    }

    // Gives an empty vector when the value is no array, so a comparison with expected numbers then
    // fails. Items are read through val without a check of their kind.
    static std::vector<double> Reals(const RValue& value)
    {
        std::vector<double> reals;
        if (value.Kind() == VALUE_ARRAY)
            for (int i = 0; i < Array_Length(value.pRefArray); ++i)
                reals.push_back(value.pRefArray->items[i].val);
        return reals;
    }

    static RValue Array(const std::vector<double>& values)
    {
        RValue array;
        Array_CreateResult(array);
        for (const double value : values)
            Array_Append(array, RValue(value));
        return array;
    }

    // Reads the wanted state straight from the manager as a raw int. Float states such as
    // SS_MIPBIAS come back as their bit pattern, not as a number.
    static int Sampler(int stage, int state) { return g_RenderStateManager.GetSamplerState(stage, state); }
    static int State(int state) { return g_RenderStateManager.GetRenderState(state); }
};

TEST_F(GpuBuiltinsTest, BlendModesAreReadBackFromTheirFactors)
{
    struct Case {
        const char* setter;
        std::vector<RValue> args;
        double mode;
    };
    // The cases run in order without a reset between them. The mode is worked out from the
    // factors: 5,2 reads as 1, 5,4 as 2 and 5,6 as 0. With 5,2 for colour but 5,6 for alpha no
    // single mode fits, which gives -1.
    const Case cases[] = {
        {"gpu_set_blendmode", {1}, 1},
        {"gpu_set_blendmode", {3}, 3},
        {"gpu_set_blendmode", {7}, 0},  // any other mode is the normal one
        {"gpu_set_blendmode_ext", {5, 2}, 1},
        {"gpu_set_blendmode_ext", {Array({5, 4, 9})}, 2},  // an array of at least two
        {"gpu_set_blendmode_ext_sepalpha", {5, 2, 5, 6}, -1},
        {"gpu_set_blendmode_ext_sepalpha", {Array({5, 6, 5, 6})}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Real(c.setter, c.args), -1.0) << c.setter;
        EXPECT_EQ(Real("gpu_get_blendmode"), c.mode) << c.setter;
    }
    // The last case leaves separate alpha on although both pairs are 5,6, and the mode still read
    // as 0: equal pairs count as one mode whatever this flag says.
    EXPECT_EQ(State(RS_SEPARATEALPHABLENDENABLE), 1);
    EXPECT_EQ(Reals(Run("gpu_get_blendmode_ext_sepalpha")), (std::vector<double>{5, 6, 5, 6}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(GpuBuiltinsTest, WrongCountsAndArraysRaiseTheirTextsAndChangeNothing)
{
    struct Case {
        const char* name;
        std::vector<RValue> args;
        std::string text;
    };
    // The literals are split after \x0c because a hex escape takes in all hex digits that follow,
    // and the a of alse is one. Expected texts are matched literally, and some carry a different
    // spelling of the name than the one called.
    const Case cases[] = {
        {"gpu_set_blendenable", {1, 2},
            "gpu_set_blendenable() - wrong number of parameters (takes a single true\x0c"
            "alse parameter)"},
        {"gpu_set_zwriteenable", {},
            "gpu_set_zwriteenable() - wrong number of parameters (takes a single true\x0c"
            "alse parameter)"},
        {"gpu_set_blendmode_ext", {1, 2, 3}, "gpu_set_blendmode_ext() - should be passed two parameters"},
        {"gpu_set_blendmode_ext", {Array({5})}, "gpu_set_blendmode_ext() - invalid array (must be 2 values)"},
        {"gpu_set_blendmode_ext_sepalpha", {Array({1, 2, 3})},
            "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)"},
        {"gpu_set_fog", {4}, "gpu_set_fog() - invalid array (must be 4 values)"},
        {"gpu_get_colourwriteenable", {1}, "gpu_get_colorwriteenable_r() - shouldn't take any arguments"},
        {"gpu_set_texfilter_ext", {1},
            "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)"},
        {"gpu_get_tex_max_mip", {0}, "gpu_get_texmaxmip() - shouldn't take any parameters"},
        {"gpu_set_state", {}, "gpu_set_state() - wrong number of arguments - should take ds_map"},
        {"gpu_set_state", {99}, "gpu_set_state() - ds_map index is invalid"},
    };
    for (const Case& c : cases) {
        Reports().clear();
        Run(c.name, c.args);
        // Comparing the whole list demands exactly one report per call, so a built-in that reports
        // and then carries on into a second error fails too.
        EXPECT_EQ(Reports(), std::vector<std::string>{c.text}) << c.name;
    }
    // These are the defaults from Init. Rejected calls carried factors such as 1 and 2, so a
    // partial write before the error would show here.
    EXPECT_EQ(State(RS_BLENDENABLE), 1);
    EXPECT_EQ(State(RS_SRCBLEND), 5);
    EXPECT_EQ(State(RS_DESTBLEND), 6);
}

TEST_F(GpuBuiltinsTest, FogKeepsItsColourWhileDisabled)
{
    Run("gpu_set_fog", {1, 255, 0, 100});
    // The colour comes back with its alpha byte filled: 255 is 0x0000FF and reads as 0xFF0000FF,
    // which is 4278190335.
    EXPECT_EQ(Reals(Run("gpu_get_fog")), (std::vector<double>{1, 4278190335.0, 0, 100}));
    Run("gpu_set_fog", {0, 65280, 5, 9});
    // Disabling changes the enable flag alone: the new colour 65280 is dropped, and so are the new
    // distances 5 and 9.
    EXPECT_EQ(Reals(Run("gpu_get_fog")), (std::vector<double>{0, 4278190335.0, 0, 100}));
    Run("gpu_set_fog", {Array({1, 65280, 5, 9})});
    EXPECT_EQ(Reals(Run("gpu_get_fog")), (std::vector<double>{1, 4278255360.0, 5, 9}));
}

TEST_F(GpuBuiltinsTest, EnablesReadIntegersOrBooleansAsTheirReadersDo)
{
    Run("gpu_set_blendenable", {0.5});  // the integer reader truncates
    EXPECT_EQ(Real("gpu_get_blendenable"), 0.0);
    Run("gpu_set_alphatestenable", {0.6});  // the Boolean reader: above 0.5 is true
    EXPECT_EQ(Real("gpu_get_alphatestenable"), 1.0);
    Run("gpu_set_colourwriteenable", {1, 0, 7, 0});
    // One bit per channel, from bit 0 up: 1,0,7,0 gives 1 + 4 = 5. The 7 counts as plain true, so
    // it reads back as 1.
    EXPECT_EQ(State(RS_COLORWRITEENABLE), 5);
    EXPECT_EQ(Reals(Run("gpu_get_colorwriteenable")), (std::vector<double>{1, 0, 1, 0}));
}

TEST_F(GpuBuiltinsTest, StageSettingsIgnoreStagesOutsideTheEightAndBadAnisotropy)
{
    Run("gpu_set_texfilter_ext", {8, 0});
    for (int stage = 0; stage < SAMPLER_STAGE_COUNT; ++stage)
        EXPECT_EQ(Sampler(stage, SS_MAGFILTER), 1);
    // Getters answer a bad stage with different values: 0 for the filter, -1 for the highest mip.
    EXPECT_EQ(Real("gpu_get_texfilter_ext", {8}), 0.0);
    EXPECT_EQ(Real("gpu_get_tex_max_mip_ext", {8}), -1.0);
    Run("gpu_set_texfilter_ext", {2, 0});
    EXPECT_EQ(Sampler(2, SS_MINFILTER), 0);
    EXPECT_EQ(Real("gpu_get_tex_filter_ext", {2}), 0.0);
    // Stage 2 is now off, yet the getter without a stage still gives 1, so it doesn't combine the
    // stages.
    EXPECT_EQ(Real("gpu_get_tex_filter"), 1.0);

    Run("gpu_set_tex_max_aniso", {0});
    Run("gpu_set_tex_max_aniso", {17});
    Run("gpu_set_tex_max_aniso_ext", {9, 0});  // the value check comes before the stage check
    EXPECT_EQ(Real("gpu_get_tex_max_aniso"), 16.0);
    // The three rejected values give printed lines, not script errors, which is why Reports must
    // still be empty below. The _ext call prints the same text, without its suffix.
    EXPECT_EQ(Lines(), std::vector<std::string>(3, "gpu_set_tex_max_aniso() - value must be between 1 and 16"));
    Run("gpu_set_tex_max_aniso", {4});
    // Stage 7 is the last one, so this shows that the setter without a stage reaches the end of
    // the range.
    EXPECT_EQ(Real("gpu_get_tex_max_aniso_ext", {7}), 4.0);
    EXPECT_TRUE(Reports().empty());

    Run("gpu_set_texrepeat", {1});
    EXPECT_EQ(Real("gpu_get_texrepeat"), 1.0);
    // The stored value is the reverse of the script's: repeat on is address mode 0, for both U and
    // V.
    for (int stage = 0; stage < SAMPLER_STAGE_COUNT; ++stage) {
        EXPECT_EQ(Sampler(stage, SS_ADDRESSU), 0);
        EXPECT_EQ(Sampler(stage, SS_ADDRESSV), 0);
    }
    Run("gpu_set_tex_mip_bias_ext", {3, 0.25});
    EXPECT_EQ(Real("gpu_get_tex_mip_bias_ext", {3}), 0.25);
}

TEST_F(GpuBuiltinsTest, TheStateMapHoldsEveryStateAndRestoresIt)
{
    const int saved = static_cast<int>(Real("gpu_get_state"));
    const CDS_Map* map = DsMap_Get(saved);
    // An assertion, not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(map, nullptr);
    // The exact size guards the set of keys; a state added to the map must be counted here as
    // well.
    EXPECT_EQ(map->Size(), 98);

    // The changes cover different kinds of state: blend factors, fog, a float on all stages, a
    // single stage and culling.
    Run("gpu_set_blendmode", {3});
    Run("gpu_set_fog", {1, 255, 2, 50});
    Run("gpu_set_tex_mip_bias", {1.5});
    Run("gpu_set_tex_repeat_ext", {5, 1});
    Run("gpu_set_cullmode", {2});
    Run("gpu_set_state", {saved});
    EXPECT_TRUE(Reports().empty());
    // A second manager supplies the expected values, so no default is spelled out here. This works
    // because the snapshot was taken straight after SetUp.
    RenderStateManager defaults;
    defaults.Init();
    for (int state = 0; state < RENDER_STATE_COUNT; ++state)
        EXPECT_EQ(State(state), defaults.GetRenderState(state)) << "render state " << state;
    for (int stage = 0; stage < SAMPLER_STAGE_COUNT; ++stage)
        for (int state = 0; state < SAMPLER_STATE_COUNT; ++state)
            EXPECT_EQ(Sampler(stage, state), defaults.GetSamplerState(stage, state)) << stage << "/" << state;
}

TEST_F(GpuBuiltinsTest, SamplerKeysNameTheirStageAndOtherKeysAreIgnored)
{
    struct Case {
        const char* key;
        int stage;  // -1: nothing changes
    };
    // A sampler key without a number means stage 0. The 12 in mipbias12 must not be read as stage
    // 1 followed by a leftover digit, and a render state key takes no stage number at all.
    const Case cases[] = {{"mipbias3", 3}, {"mipbias", 0}, {"mipbias-1", -1}, {"blendenable2", -1}, {"mipbias12", -1}};
    for (const Case& c : cases) {
        // Without this, the bias set by mipbias3 would still be there in the cases that expect no
        // change.
        g_RenderStateManager.Init();
        const DsMapPair pair{c.key, 0.5, nullptr};
        const int id = DsMap_CreateWithPairs(1, &pair);
        Run("gpu_set_state", {id});
        // With stage -1 no index matches, so all stages must hold the bits of 0.0f.
        for (int stage = 0; stage < SAMPLER_STAGE_COUNT; ++stage)
            EXPECT_EQ(Sampler(stage, SS_MIPBIAS), std::bit_cast<int>(stage == c.stage ? 0.5f : 0.0f))
                << c.key << " stage " << stage;
        EXPECT_EQ(State(RS_BLENDENABLE), 1) << c.key;
    }
}

TEST_F(GpuBuiltinsTest, TheStackSavesAndRestoresTheWantedStates)
{
    Run("gpu_push_state");
    Run("gpu_set_blendmode", {1});
    Run("gpu_set_zfunc", {8});
    Run("gpu_pop_state");
    EXPECT_EQ(Real("gpu_get_blendmode"), 0.0);
    EXPECT_EQ(Real("gpu_get_zfunc"), 4.0);
}

TEST_F(GpuBuiltinsTest, LightsReportTheirScriptSideCopy)
{
    Run("draw_light_define_direction", {0, 0, 0, 2, 255});
    // The direction comes back reversed and scaled to length 1: 0,0,2 becomes 0,0,-1. The first
    // two numbers are the enabled flag and the kind, 0 for directional and 1 for point.
    EXPECT_EQ(Reals(Run("draw_light_get", {0})), (std::vector<double>{0, 0, 0, 0, -1, 1, 4278190335.0}));
    Run("draw_light_define_point", {3, 10, 20, 30, 100, 16777215});
    EXPECT_EQ(Reals(Run("draw_light_get", {3})), (std::vector<double>{0, 1, 10, 20, 30, 100, 4294967295.0}));
    // Redefined as directional, the point vector is cleared.
    Run("draw_light_define_direction", {3, 1, 0, 0, 0});
    Run("draw_light_enable", {3, 1});
    EXPECT_EQ(Reals(Run("draw_light_get", {3})), (std::vector<double>{1, 0, -1, 0, 0, 1, 4278190080.0}));
    // Index 3 of the vector held the range 100 of the earlier point light.
    EXPECT_EQ(Lights_Script().point[3][3], 0.0f);

    Run("draw_light_define_ambient", {0x123456});
    // Unlike the light colours above, the ambient colour comes back without a filled alpha byte.
    EXPECT_EQ(Real("draw_light_get_ambient"), double(0x123456));
    Run("draw_set_lighting", {1});
    EXPECT_EQ(Real("draw_get_lighting"), 1.0);
    EXPECT_EQ(State(RS_LIGHTING), 1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(GpuBuiltinsTest, LightErrorsChangeNothing)
{
    Run("draw_light_define_point", {8, 1, 2, 3, 4, 5});
    Run("draw_light_enable", {-1, 1});
    Run("draw_light_get", {8});
    Run("draw_light_get", {});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"Light index out of range - must be between 0 and 7 (inclusive)",
            "Light index out of range - must be between 0 and 7 (inclusive)",
            "draw_light_get() - light index out of range",
            "draw_light_get() - wrong number of arguments - should take light index"}));
    // Checks that the point defined at index 8 didn't land in one of the valid slots.
    for (int index = 0; index < LIGHT_COUNT; ++index)
        EXPECT_EQ(Lights_Script().kind[index], 0);
}

TEST_F(GpuBuiltinsTest, TheLightsBufferHoldsOnlyEnabledLightsInTheArrayOfTheirKind)
{
    Run("draw_light_define_point", {2, 10, 20, 30, 100, 0x0000FF});
    Run("draw_light_define_direction", {1, 0, 3, 4, 0xFF0000});
    Run("draw_light_enable", {2, 1});
    const LightConstants constants = Lights_Constants();
    // Eight floats per light: a vector of four, then the colour. An unused slot holds 0,1,0,1 with
    // an all-zero colour.
    const float disabled[8] = {0, 1, 0, 1, 0, 0, 0, 0};
    const float point[8] = {10, 20, 30, 100, 1, 0, 0, 1};
    // Directional lights come first and point lights follow after LIGHT_COUNT entries, so point
    // light 2 sits at 8 + 2 = 10. Its colour 0x0000FF gives 1,0,0,1, with red in the low byte.
    EXPECT_TRUE(std::equal(point, point + 8, constants.lights[LIGHT_COUNT + 2]));
    EXPECT_TRUE(std::equal(disabled, disabled + 8, constants.lights[1]));  // defined but not enabled
    // Light 2 is enabled, but as a point light, so its slot among the directional lights stays
    // unused.
    EXPECT_TRUE(std::equal(disabled, disabled + 8, constants.lights[2]));
}

}  // namespace
