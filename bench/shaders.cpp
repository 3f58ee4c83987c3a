// Switching from the built-in shaders to a palette-swap shader, setting four uniforms, drawing one
// quad and switching back, on the null device (the runtime's own CPU work). Goal: at most 3 µs.
// And the submit of a frozen vertex buffer, whose cost must not depend on its size.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_VertexBuffer.h"
#include "Files/Graphics_API/Graphics_VertexFormat.h"
#include "Files/Window/Run_Window.h"
#include "ShaderChunk.h"
#include "platform/null/null_window_system.h"

namespace {

// Times two pieces of the graphics layer's CPU work on the null device: a round trip to a custom
// shader with one quad, and the submit of a frozen vertex buffer. Both benchmarks install a window
// system, open a window, start the device and begin a frame before the loop, and undo this in
// reverse afterwards. The shader takes the full path through packed game data, so PaletteSwap and
// LoadPaletteSwap must succeed before its uniforms can be looked up. TexturedVertex is copied as
// raw bytes into the batch, so its 24 bytes must keep the layout of VERTEX_FORMAT_TEXTURED.
struct TexturedVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

gamedata::ShaderDefinition PaletteSwap()
{
    gamedata::ShaderDefinition shader;
    shader.name = "sh_palette_swap";
    shader.vertexSource
        = "layout(std140) uniform VertexMatrices { mat4 kr_Matrices[5]; };\n"
          "in vec3 in_Position; in vec2 in_TextureCoord; out vec2 v_uv;\n"
          "void main() { v_uv = in_TextureCoord; gl_Position = kr_Matrices[4] * vec4(in_Position, 1); }\n";
    // The names c0 to c3 must match those the benchmark looks up; all four enter the result.
    shader.pixelSource = "layout(std140) uniform PixelPalette { vec4 c0; vec4 c1; vec4 c2; vec4 c3; };\n"
                         "uniform sampler2D kr_BaseTexture; in vec2 v_uv; out vec4 result;\n"
                         "void main() { result = c0 + c1 + c2 + c3; }\n";
    shader.attributes = {{"in_Position", "POSITION", 0}, {"in_TextureCoord", "TEXCOORD", 0}};
    return shader;
}

// The shader packed into game data and read as start-up reads it.
bool LoadPaletteSwap()
{
    gamedata::GameDataWriter writer;
    const std::optional<gamedata::ShaderDefinition> shaders[] = {PaletteSwap()};
    // An empty return means the chunk was added.
    if (!gamedata::AddShaderChunk(writer, shaders).empty())
        return false;
    const std::optional<gamedata::GameDataImage> image = writer.Write();
    if (!image)
        return false;
    GameData_SetFile(image->bytes.data(), image->bytes.size());
    // From here on the bytes are read from the loaded game data state, not from the local image,
    // which is gone when this function returns.
    std::vector<uint8_t>& file = GameData_State().bytes;
    uint32_t length = 0;
    // The chunk's header starts at byte 8, its length is at 12 and its body at 16; the same
    // offsets go to SHDR_Load below.
    std::memcpy(&length, file.data() + 12, 4);  // the first chunk is "SHDR"
    const GameDataView view(file.data(), file.size());
    // The count is checked only after a successful load, and exactly one shader means that index 0
    // is the palette swap.
    return SHDR_Load(view, GameDataChunk{0, 8, 16, length}) && Shader_Count() == 1;
}

void BM_PaletteSwapQuad(benchmark::State& state)
{
    platform::NullWindowSystem system;
    Window_SetSystem(&system);
    std::unique_ptr<platform::Window> window
        = system
              .OpenWindow({.caption = "bench", .clientSize = {640, 480}, .graphics = platform::WindowGraphics::OpenGl})
              .window;
    // The order matters: the device needs the window, the frame needs the device, and the shader
    // is loaded last. The first failure stops the chain, and the benchmark is skipped.
    if (window == nullptr || !GR_D3D_Init(window.get(), 640, 480, 0) || !Start_Frame() || !LoadPaletteSwap()) {
        state.SkipWithError("no device or no shader");
        return;
    }
    const DeviceShader& shader = *DeviceShader_Get(Shader_Get(0)->deviceShader);
    // Looked up once outside the loop, so the timing covers setting the uniforms but not searching
    // for them by name.
    const int handles[4] = {DeviceShader_FindUniform(shader, "c0"), DeviceShader_FindUniform(shader, "c1"),
        DeviceShader_FindUniform(shader, "c2"), DeviceShader_FindUniform(shader, "c3")};
    const double colour[4] = {1, 0.5, 0.25, 1};
    // Two triangles forming an 8 x 8 square; the corners (0, 0) and (8, 8) appear twice because a
    // triangle list shares no vertices.
    const TexturedVertex quad[6] = {{0, 0, ~0u, 0, 0, 0}, {1, 0, ~0u, 8, 0, 0}, {1, 1, ~0u, 8, 8, 0},
        {1, 1, ~0u, 8, 8, 0}, {0, 1, ~0u, 0, 8, 0}, {0, 0, ~0u, 0, 0, 0}};
    for (auto _ : state) {
        // The shader must be current before its uniforms are prepared and written, and the quad is
        // added while it is still selected.
        Shader_Set(0);
        Shader_PrepareUniformWrite();
        for (const int handle : handles)
            GR_Shader_SetUniformF(handle, 4, colour);
        // Returns room for exactly six vertices, which the copy fills: 6 * 24 = 144 bytes.
        void* vertices = Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_TEXTURED, 6);
        std::memcpy(vertices, quad, sizeof(quad));
        Shader_Set(-1);
        // Without this the null device's record of calls would grow with each iteration.
        system.LastDevice()->ClearCalls();
    }
    // Shaders go while the device still exists, and the device is finished before its window
    // closes. The window system is a local variable, so it is unregistered before it goes out of
    // scope.
    Shader_FreeAll();
    End_Frame(false);
    GR_D3D_Finish();
    window.reset();
    Window_SetSystem(nullptr);
}
BENCHMARK(BM_PaletteSwapQuad)->Unit(benchmark::kMicrosecond);

// Submitting a frozen buffer of that many vertices: one draw from its device buffer, whatever its size.
void BM_FrozenSubmit(benchmark::State& state)
{
    platform::NullWindowSystem system;
    Window_SetSystem(&system);
    std::unique_ptr<platform::Window> window
        = system
              .OpenWindow({.caption = "bench", .clientSize = {640, 480}, .graphics = platform::WindowGraphics::OpenGl})
              .window;
    if (window == nullptr || !GR_D3D_Init(window.get(), 640, 480, 0) || !Start_Frame()) {
        state.SkipWithError("no device");
        return;
    }
    // Two floats and a packed colour make 8 + 4 = 12 bytes a vertex, the factor used for the
    // buffer's size and length below.
    VertexFormat_Begin();
    VertexFormat_Add(VERTEX_FLOAT2, USAGE_POSITION);
    VertexFormat_Add(VERTEX_COLOUR, USAGE_COLOUR);
    const int format = VertexFormat_End();
    const int vertices = static_cast<int>(state.range(0));
    VertexBuffer* buffer = VertexBuffer_Get(VertexBuffer_Create(vertices * 12));
    VertexBuffer_Begin(buffer, VertexFormat_Find(format));
    // The fields are set directly instead of adding vertices one at a time, so the contents are
    // never filled in; only size, count and format matter to this measurement. They must be set
    // before freezing. For 300 vertices the length is 3,600 bytes.
    buffer->length = static_cast<uint32_t>(vertices * 12);
    buffer->vertexCount = vertices;
    buffer->contentsFormat = format;
    buffer->writingFormat = -1;
    // Freezing happens once, before the loop, so its cost, which may grow with the size, stays out
    // of the timing.
    if (!VertexBuffer_Freeze(buffer)) {
        state.SkipWithError("not frozen");
        return;
    }
    for (auto _ : state) {
        VertexBuffer_Submit(buffer, PRIMITIVE_TRIANGLE_LIST, nullptr);
        system.LastDevice()->ClearCalls();
    }
    VertexBuffer_FreeAll();
    VertexFormat_FreeAll();
    End_Frame(false);
    GR_D3D_Finish();
    window.reset();
    Window_SetSystem(nullptr);
}
// The two sizes are 1,000 times apart, 3,600 bytes against 3,600,000, so a submit that touched
// every vertex would show up as a large gap between the two times.
BENCHMARK(BM_FrozenSubmit)->Arg(300)->Arg(300000)->Unit(benchmark::kMicrosecond);

}  // namespace
