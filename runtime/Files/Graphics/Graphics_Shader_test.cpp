// Game shaders on the null device: records read from packed game data, uniform look-ups and writes
// into the constant-buffer copies, input layouts, selection and the shader built-ins' checks.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Graphics/Graphics_ShaderBuiltins.h"
#include "Files/Graphics/Graphics_ShaderFiles_test.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics_API/Graphics_BuiltinShaders.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {

using platform::gpu::CallKind;

// Collects raised errors as text instead of letting them reach the usual reporter, so a test can
// compare the whole list in order. A test may put in its own reporter; TearDown still restores the
// one from before SetUp.
class ShaderTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        m_previousReporter = Error_SetReporter([](const char* text) { Errors().push_back(text); });
        Errors().clear();
    }

    void TearDown() override
    {
        // Runs while the null device still exists, as freeing the shaders also resets the shader
        // in force.
        Shader_FreeAll();
        Error_SetReporter(m_previousReporter);
        NullGraphicsTest::TearDown();
    }

    // A static list, because the reporter is a lambda without captures and cannot reach the
    // fixture. It outlives a test, hence the clear in SetUp.
    static std::vector<std::string>& Errors()
    {
        static std::vector<std::string> errors;
        return errors;
    }

    // The palette-swap shader loaded and in force; its device shader.
    DeviceShader& ActivePaletteSwap(int type = 0)
    {
        gamedata::ShaderDefinition shader = shader_test::PaletteSwap();
        shader.type = type;
        EXPECT_TRUE(shader_test::LoadShaders({shader}));
        // Shader_Set applies at once, so GR_Shader_Active already gives this shader's number on
        // the next line.
        Shader_Set(0);
        return *DeviceShader_Get(GR_Shader_Active());
    }

    // Reads raw floats from the constant buffer's copy in memory, starting at the uniform's
    // offset, so padding between array elements shows up too. The uniform must exist: a handle of
    // -1 would index outside the list.
    static std::vector<float> Floats(const DeviceShader& shader, const char* uniform, int count)
    {
        const ShaderUniform& found = shader.uniforms[DeviceShader_FindUniform(shader, uniform)];
        std::vector<float> floats(static_cast<size_t>(count));
        std::memcpy(floats.data(), shader.buffers[found.buffer].copy.data() + found.offset, 4 * floats.size());
        return floats;
    }

    static RValue Run(const char* name, std::vector<RValue> args = {})
    {
        // The built-ins are registered on the first call that finds them missing; later calls
        // reuse them.
        if (Function_FindBuiltin("shader_set") < 0)
            Shader_InitFunctions();
        return builtin_calls::Call(Function_Registered(name).function, std::move(args));
    }

private:
    ErrorReporter m_previousReporter = nullptr;
};

// Three table entries with an empty one in the middle give two shaders, and "second" moves up to
// index 1.
TEST_F(ShaderTest, RecordsAreReadInOrderSkippingEmptyOffsetsAndFindTheirBuiltinNames)
{
    gamedata::ShaderDefinition second = shader_test::PaletteSwap();
    second.name = "second";
    ASSERT_TRUE(shader_test::LoadShaders({shader_test::PaletteSwap(), std::nullopt, second}));
    ASSERT_EQ(Shader_Count(), 2);
    EXPECT_EQ(Shader_Find("second"), 1);
    EXPECT_STREQ(Shader_GetName(1), "second");
    EXPECT_STREQ(Shader_GetName(2), "<undefined>");
    const CShader& shader = *Shader_Get(0);
    EXPECT_FALSE(shader.failed);
    EXPECT_EQ(shader.baseTextureStage, 0);
    EXPECT_GE(shader.builtinUniforms[SHADER_MATRICES], 0);
    // The palette-swap source does not declare this uniform, so its handle stays -1.
    EXPECT_EQ(shader.builtinUniforms[SHADER_AMBIENT_COLOUR], -1);
    const DeviceShader& device = *DeviceShader_Get(shader.deviceShader);
    // A declared leading underscore is found without it.
    EXPECT_GE(DeviceShader_FindUniform(device, "strength"), 0);
    EXPECT_EQ(DeviceShader_FindUniform(device, "_strength"), DeviceShader_FindUniform(device, "strength"));
    EXPECT_EQ(DeviceShader_FindUniform(device, "missing"), -1);
    EXPECT_EQ(DeviceShader_FindSampler(device, "kr_BaseTexture"), 0);
}

// The uniform is a vec3[4] whose elements start 16 bytes apart, so three floats are stored and the
// fourth of each slot is skipped.
TEST_F(ShaderTest, AFloat3ArrayTakesOneElementPerRegisterAndRefusesWhatDoesNotFit)
{
    DeviceShader& shader = ActivePaletteSwap();
    const int handle = DeviceShader_FindUniform(shader, "shifts");
    ASSERT_GE(handle, 0);
    // Three full slots of 16 bytes and the 12 bytes of the last vec3; there is no padding after
    // the last element.
    EXPECT_EQ(shader.uniforms[handle].size, 60);
    std::vector<float> values(15);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i + 1);

    struct Case {
        int floats;
        std::vector<float> stored;  // the uniform's 15 floats afterwards, starting from zeros
        const char* message;
    };
    // 12 floats fill the 4 elements. 15 would be 5 elements and 2 less than one, and both are
    // refused whole. 14 gives 4 whole elements and the last 2 floats are dropped without a
    // message.
    const Case cases[] = {
        {12, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12}, nullptr},
        {15, std::vector<float>(15, 0.0f), "Trying to set too much data for shader uniform shifts...\n"},
        {2, std::vector<float>(15, 0.0f), "Trying to set too little data for shader uniform shifts...\n"},
        {14, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12}, nullptr},
    };
    for (const Case& c : cases) {
        // Zeroed before each case, so values left by the previous one cannot pass for stored ones.
        std::fill(shader.buffers[shader.uniforms[handle].buffer].copy.begin(),
            shader.buffers[shader.uniforms[handle].buffer].copy.end(), 0);
        GraphicsTestLog().clear();
        // The call returns true even when the data is refused; only the log and the untouched copy
        // tell the difference.
        EXPECT_TRUE(GR_Shader_SetUniformFArray(handle, c.floats, values.data()));
        EXPECT_EQ(Floats(shader, "shifts", 15), c.stored) << c.floats;
        EXPECT_EQ(GraphicsTestLog(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        // Nothing lands past the uniform's 60 bytes: the next member stays 0.
        EXPECT_EQ(Floats(shader, "_strength", 1)[0], 0.0f) << c.floats;
    }
}

// The float at row 0, column 1 of the first matrix is two[1] = 1 for type 0 and two[4] = 4 for
// type 1.
TEST_F(ShaderTest, MatricesOfATypeOneShaderAreStoredTransposed)
{
    float two[32];
    for (int i = 0; i < 32; ++i)
        two[i] = static_cast<float>(i);
    for (const int type : {0, 1}) {
        DeviceShader& shader = ActivePaletteSwap(type);
        const int handle = DeviceShader_FindUniform(shader, "kr_Matrices");
        std::vector<uint8_t>& copy = shader.buffers[shader.uniforms[handle].buffer].copy;
        // Selecting the shader has already uploaded the five built-in matrices, which would
        // otherwise show up in the check of the third matrix below.
        std::fill(copy.begin(), copy.end(), 0);
        ASSERT_TRUE(GR_Shader_SetUniformMatrix(handle, 2, two));
        // 48 floats are three matrices, one more than is written.
        const std::vector<float> stored = Floats(shader, "kr_Matrices", 48);
        for (int matrix = 0; matrix < 2; ++matrix)
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    EXPECT_EQ(stored[matrix * 16 + row * 4 + column],
                        two[matrix * 16 + (type == 1 ? column * 4 + row : row * 4 + column)]);
        EXPECT_EQ(stored[32], 0.0f);  // two matrices given, two stored
        Shader_FreeAll();
    }
}

// The recorded values of a layout come in threes: input location, element format and byte offset.
TEST_F(ShaderTest, AShaderLayoutTakesOnlyTheInputsTheFormatHas)
{
    DeviceShader& shader = ActivePaletteSwap();
    device->ClearCalls();
    ASSERT_TRUE(shader.GetInputLayout(VERTEX_FORMAT_TEXTURED));
    const std::vector<platform::gpu::Call> layouts = device->CallsOf(CallKind::CreateInputLayout);
    ASSERT_EQ(layouts.size(), 1u);
    // POSITION (location 0) at 12, TEXCOORD (location 1) at 0.
    EXPECT_EQ(layouts[0].values,
        (std::vector<int64_t>{0, static_cast<int>(platform::gpu::ElementFormat::Float3), 12, 1,
            static_cast<int>(platform::gpu::ElementFormat::Float2), 0}));
    // Found again without a new layout.
    shader.GetInputLayout(VERTEX_FORMAT_TEXTURED);
    // The layout is kept per vertex format, so the second request makes no device call.
    EXPECT_EQ(device->CallsOf(CallKind::CreateInputLayout).size(), 1u);
    // The coloured format has no texture coordinates: the layout leaves them out.
    shader.GetInputLayout(VERTEX_FORMAT_COLOURED);
    // Three values are a single input, the position.
    EXPECT_EQ(device->CallsOf(CallKind::CreateInputLayout).back().values.size(), 3u);
}

// A batch's texture goes on the base-texture stage of the game shader in force and on stage 0 without
// one, and each draw has the program of the selection it was drawn under.
TEST_F(ShaderTest, ABatchDrawsWithTheSelectionsProgramAndItsTextureOnTheBaseStage)
{
    ActivePaletteSwap();
    const int game = GR_Shader_Active();
    ASSERT_GE(game, 0);
    TextureObject* textures[2] = {Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8),
        Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8)};
    // Gives the program expected in the steps without a game shader.
    BuiltinPipeline builtin;
    ASSERT_TRUE(Builtin_Pipeline(VERTEX_FORMAT_TEXTURED, false, false, &builtin));
    // The order brings out stale bindings: texture 1 moves from stage 0 to stage 5 between the
    // fourth and fifth steps, and the last step changes the program while the texture stays the
    // same.
    const struct {
        int baseStage;  // of the game shader; -1 no game shader
        int texture;
    } steps[] = {{3, 0}, {-1, 1}, {-1, 0}, {0, 1}, {5, 1}, {-1, 1}};
    for (size_t at = 0; at < std::size(steps); ++at) {
        SCOPED_TRACE(at);
        GR_Shader_SetActive(steps[at].baseStage >= 0 ? game : -1, steps[at].baseStage);
        TextureObject* texture = textures[steps[at].texture];
        // The vertices are all zero, since only the bindings matter here and not the picture. The
        // format's value serves as the size of a vertex in bytes.
        std::memset(Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, texture, VERTEX_FORMAT_TEXTURED, 3), 0,
            3 * VERTEX_FORMAT_TEXTURED);
        // Textures and program are bound when the batch is drawn, so the checks must come after
        // the flush.
        Graphics::FlushBatch();
        ASSERT_NE(texture->device, nullptr);
        // A base stage of -1 means no game shader, and its texture is expected on stage 0.
        EXPECT_EQ(device->Bound().textures[std::max(steps[at].baseStage, 0)], texture->device->texture);
        EXPECT_EQ(
            device->Bound().program, steps[at].baseStage >= 0 ? DeviceShader_Get(game)->program : builtin.program);
    }
    // The loop switched shaders directly on the graphics layer, without Shader_Set, so it is put
    // back the same way before the textures go.
    GR_Shader_SetActive(-1, 0);
    for (TextureObject* texture : textures)
        Graphics::FreeTexture(texture);
}

// Of the four uniforms in the 32-byte block, "lost" names block 3, which does not exist, and
// "beyond" would end at 30 + 16 = 46. "last" ends at exactly 32 and stays.
TEST_F(ShaderTest, AUniformOutsideItsStagesBuffersIsLeftOutOfTheList)
{
    gamedata::StageReflection reflection;
    reflection.blocks = {{"Block", 0, 32}};
    reflection.uniforms = {{"first", 0, 0, 4}, {"lost", 3, 0, 4}, {"beyond", 0, 30, 16}, {"last", 0, 16, 16, 5, 4}};
    const std::vector<uint8_t> stage = gamedata::BuildShaderStage(reflection, {}, "void main() {}");
    std::string error;
    // The same bytes serve as both stages, so each uniform that is kept appears twice in the list.
    const int number = DeviceShader_Create(stage, stage, {}, 0, &error);
    ASSERT_GE(number, 0) << error;
    const DeviceShader& shader = *DeviceShader_Get(number);
    // Both stages declare them; the pixel stage's come after the vertex stage's.
    ASSERT_EQ(shader.uniforms.size(), 4u);
    // Handle 1 and not 3: the rejected uniforms take no place, and the vertex stage's entry is
    // found first.
    EXPECT_EQ(DeviceShader_FindUniform(shader, "last"), 1);
    EXPECT_EQ(DeviceShader_FindUniform(shader, "lost"), -1);
    EXPECT_EQ(DeviceShader_FindUniform(shader, "beyond"), -1);
    // The pixel stage's first block follows the vertex stage's single one, so it is buffer 1.
    EXPECT_EQ(shader.uniforms[3].buffer, 1);

    // A constant buffer larger than any device's block is refused with its stage.
    reflection.blocks[0].size = SHADER_MAX_BUFFER_BYTES + 16;
    const std::vector<uint8_t> huge = gamedata::BuildShaderStage(reflection, {}, "void main() {}");
    // Only the pixel stage is too large, hence -2.
    EXPECT_EQ(DeviceShader_Create(stage, huge, {}, 0, &error), -2);
}

// The values live in the buffer copies in memory, which releasing the device objects leaves alone;
// the program and the buffers are made anew.
TEST_F(ShaderTest, UniformValuesOutliveALostDevice)
{
    DeviceShader& shader = ActivePaletteSwap();
    const double colour[4] = {0.25, 0.5, 0.75, 1.0};
    ASSERT_TRUE(GR_Shader_SetUniformF(DeviceShader_FindUniform(shader, "kr_Colours"), 4, colour));
    GR_Shaders_ReleaseDeviceObjects();
    EXPECT_FALSE(shader.program);
    GR_Shaders_RecreateDeviceObjects();
    EXPECT_TRUE(shader.program);
    EXPECT_EQ(Floats(shader, "kr_Colours", 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    device->ClearCalls();
    shader.UploadConstantBuffers();
    // One update per buffer: the new buffers need their contents sent again, whether or not a
    // uniform was written since.
    EXPECT_EQ(device->CallsOf(CallKind::UpdateBuffer).size(), shader.buffers.size());
}

// Runs through the script built-ins rather than the C++ functions, so the argument checks are
// covered as well.
TEST_F(ShaderTest, ASelectionTakesEffectAtOnceAndTheBuiltinsCheckTheirArguments)
{
    ASSERT_TRUE(shader_test::LoadShaders({shader_test::PaletteSwap()}));
    Run("shader_set", {0});
    EXPECT_EQ(Run("shader_current").val, 0.0);
    EXPECT_EQ(GR_Shader_Active(), Shader_Get(0)->deviceShader);
    Run("shader_set", {-1});
    EXPECT_EQ(GR_Shader_Active(), -1);
    EXPECT_EQ(Run("shader_current").val, -1.0);

    Run("shader_set", {0});
    const double handle = Run("shader_get_uniform", {0, builtin_calls::Text("kr_Colours")}).val;
    Run("shader_set_uniform_f", {handle, 1, 2});
    // Two numbers were given for a vec4, so the third float is still 0.
    EXPECT_EQ(Floats(*DeviceShader_Get(GR_Shader_Active()), "kr_Colours", 3), (std::vector<float>{1, 2, 0}));
    // -1 is the handle of a uniform that was not found; writing to it is ignored without an error.
    Run("shader_set_uniform_f", {-1, 5});
    EXPECT_TRUE(Errors().empty());

    // 16 bytes hold four floats: a count of 4 passes, and 5 would need 20 bytes.
    const int buffer = Buffer_Create(16, 0, 1);
    Run("shader_set_uniform_f_buffer", {handle, buffer, 0, 4});
    Run("shader_set_uniform_f_buffer", {handle, buffer, 0, 5});
    // offset + count x 4 reckoned in 32 bits would come to 4 and pass.
    Run("shader_set_uniform_f_buffer", {handle, buffer, 0, 0x40000001});
    Run("shader_set_uniform_f_buffer", {handle, buffer + 1, 0, 1});
    Run("shader_set", {3});
    Run("shader_get_name", {3});
    EXPECT_EQ(Run("shader_is_compiled", {3}).val, 0.0);
    // One text per refused call, in call order. The good buffer write of four floats adds none.
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{"Illegal Buffer Count 5. Trying to read outside of the buffer.",
            "Illegal Buffer Count 1073741825. Trying to read outside of the buffer.",
            "Illegal Buffer Index " + std::to_string(buffer + 1), "Illegal shader handle", "Illegal shader index 3",
            "Illegal shader handle"}));
    // The refused shader_set left the earlier selection in place.
    EXPECT_EQ(Run("shader_current").val, 0.0);
    Buffer_Free(buffer);
}

// A refusal by the device does not refuse the game data: the load succeeds, and the error waits in
// the record until the shader is selected.
TEST_F(ShaderTest, AShaderTheDeviceRefusesKeepsItsTextAndRaisesItWhenSelected)
{
    // Has to be set before the load, as the programs are created while the records are read.
    device->FailNext(CallKind::CreateProgram, platform::gpu::Result::InvalidArgument);
    ASSERT_TRUE(shader_test::LoadShaders({shader_test::PaletteSwap()}));
    const CShader& shader = *Shader_Get(0);
    EXPECT_TRUE(shader.failed);
    EXPECT_EQ(shader.error, "Vertex shader not compatible with this device");
    EXPECT_EQ(shader.deviceShader, -1);
    EXPECT_EQ(Run("shader_is_compiled", {0}).val, 0.0);
    // While the error is raised the report learns the shader's name and stage.
    Error_SetReporter([](const char* text) {
        // Starts as true, so "vertex" in the report proves that the call wrote false.
        bool fragmentStage = true;
        const char* name = Shader_FailingName(&fragmentStage);
        Errors().push_back(
            std::string(text) + " / " + (name != nullptr ? name : "-") + (fragmentStage ? " pixel" : " vertex"));
    });
    Run("shader_set", {0});
    EXPECT_EQ(
        Errors(), std::vector<std::string>{"Vertex shader not compatible with this device / sh_palette_swap vertex"});
    // The failed selection leaves the built-in shaders in force.
    EXPECT_EQ(GR_Shader_Active(), -1);
    bool fragmentStage = true;
    // Once the error has been raised, the name is gone again.
    EXPECT_EQ(Shader_FailingName(&fragmentStage), nullptr);
}

}  // namespace
