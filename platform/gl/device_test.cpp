// The OpenGL device on SDL's offscreen driver (Mesa in software): what is drawn is read back and
// compared with pixels the test computes itself.

#include "platform/gl/gl_device.h"
#include "platform/sdl/offscreen_gl_test.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace platform::gl {
namespace {

// Differs from the 64 by 48 targets of most tests, so a height or viewport taken from the wrong
// surface moves the pixels that are checked.
constexpr int WINDOW_WIDTH = 96;
constexpr int WINDOW_HEIGHT = 80;

// Position in clip space, texture coordinates, colour.
struct Vertex {
    // MakePipeline's input layout reads these fields by byte offset: position at 0, texture
    // coordinates at 12, colour at 20, with a stride of 24. A change here needs the same change
    // there.
    float x, y, z;
    float u, v;
    uint32_t colour;  // bytes R, G, B, A
};

// There is no #version line, and krl_ToClip is called without being defined, so this compiles only
// with what CreateProgram adds to it.
constexpr const char* VERTEX_SOURCE = R"(
in vec3 position;
in vec2 uv;
in vec4 colour;
out vec2 v_uv;
out vec4 v_colour;
void main() { v_uv = uv; v_colour = colour; gl_Position = krl_ToClip(vec4(position, 1.0)); }
)";
// The three factors are independent: with a white texel and a white tint the vertex colour comes
// out unchanged, so a test can vary one factor and leave the others neutral.
constexpr const char* PIXEL_SOURCE = R"(
in vec2 v_uv;
in vec4 v_colour;
out vec4 result;
uniform sampler2D image;
layout(std140) uniform Tint { vec4 tint; };
void main() { result = texture(image, v_uv) * v_colour * tint; }
)";

using sdl::test::Rgba;

// Gives each test a window, a device and a neutral pipeline of its own. GoogleTest builds a new
// fixture per test, so state that one test sets does not reach the next.
class GlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in Open ends SetUp here, before MakePipeline would use a device that may
        // not exist. The test body is then skipped, but TearDown still runs.
        ASSERT_NO_FATAL_FAILURE(gl.Open("device", WINDOW_WIDTH, WINDOW_HEIGHT, Driver::Hardware));
        MakePipeline();
    }

    void TearDown() override { gl.Close(); }

    void MakePipeline()
    {
        // The numbers are the slots used below: attributes 0 to 2 are named again by the input
        // elements, and block 0 and sampler 0 are where the tint and the texture are bound.
        const AttributeBinding attributes[] = {{"position", 0}, {"uv", 1}, {"colour", 2}};
        const ConstantBlockBinding blocks[] = {{"Tint", ShaderStage::Pixel, 0}};
        const SamplerBinding samplers[] = {{"image", 0}};
        std::string error;
        ASSERT_EQ(device->CreateProgram({VERTEX_SOURCE, PIXEL_SOURCE, attributes, blocks, samplers}, &program, &error),
            Result::Ok)
            << error;
        // Unorm8x4 hands each colour byte to the shader as a fraction, so 255 arrives as 1.0 and
        // leaves the other factors as they are.
        const InputElement elements[]
            = {{0, ElementFormat::Float3, 0}, {1, ElementFormat::Float2, 12}, {2, ElementFormat::Unorm8x4, 20}};
        ASSERT_EQ(device->CreateInputLayout(elements, &layout), Result::Ok);
        // Dynamic because MapBuffer returns null for any other usage. 4096 bytes hold 170 vertices
        // of 24 bytes.
        ASSERT_EQ(device->CreateBuffer({4096, BufferUsage::Dynamic, BufferBinding::Vertex}, &vertices), Result::Ok);
        // Sixteen bytes are the one vec4 of the Tint block. It is written with UpdateBuffer, which
        // does not ask for dynamic usage.
        ASSERT_EQ(device->CreateBuffer({16, BufferUsage::Default, BufferBinding::Constant}, &tint), Result::Ok);
        const float white[4] = {1, 1, 1, 1};
        device->UpdateBuffer(tint, 0, sizeof(white), white);
        // Point sampling returns texels unblended, which the exact comparisons of the texture test
        // need.
        SamplerDescription point;
        point.magnification = point.minification = point.mip = Filter::Point;
        ASSERT_EQ(device->CreateSampler(point, &sampler), Result::Ok);
        // Without culling, a test may list its vertices in either winding; the culling test puts
        // its own state in place of this one.
        RasterizerDescription rasterizer;
        rasterizer.cull = CullMode::None;
        ASSERT_EQ(device->CreateRasterizerState(rasterizer, &noCull), Result::Ok);
        // With the depth test off, draws do not depend on what a depth target holds, which matters
        // because MakeTarget does not clear it.
        DepthStencilDescription noDepth;
        noDepth.depthEnable = false;
        ASSERT_EQ(device->CreateDepthStencilState(noDepth, &depthOff), Result::Ok);
        const uint32_t whiteTexel = 0xFFFFFFFFu;
        // One white texel gives white at every texture coordinate, so vertices of plain colour can
        // leave theirs at 0.
        ASSERT_EQ(device->CreateTexture({.width = 1, .height = 1}, &whiteTexture), Result::Ok);
        device->UpdateTexture(whiteTexture, 0, {0, 0, 1, 1}, &whiteTexel, 4);
        device->SetProgram(program);
        device->SetInputLayout(layout);
        device->SetSampler(0, sampler);
        device->SetTexture(0, whiteTexture);
        device->SetConstantBuffer(ShaderStage::Pixel, 0, tint);
        device->SetRasterizerState(noCull);
        device->SetDepthStencilState(depthOff, 0);
    }

    // Makes a colour target, binds it in place of whatever was bound, sets the viewport to all of
    // it and clears it to opaque black. A depth texture is bound with it on request but not
    // cleared, so a test that uses depth must clear it first. Failures are reported with EXPECT
    // because ASSERT needs a function that returns void.
    TextureId MakeTarget(int width, int height, bool withDepth, TextureId* depth = nullptr)
    {
        TextureId target;
        EXPECT_EQ(device->CreateTexture(
                      {.width = width, .height = height, .bindings = BindShaderResource | BindRenderTarget}, &target),
            Result::Ok);
        TextureId depthTexture;
        if (withDepth) {
            EXPECT_EQ(device->CreateTexture({.width = width,
                                                .height = height,
                                                .format = TextureFormat::Depth24Stencil8,
                                                .bindings = BindDepthStencil},
                          &depthTexture),
                Result::Ok);
        }
        if (depth != nullptr)
            *depth = depthTexture;
        const TextureId colour[] = {target};
        device->SetRenderTargets(colour, depthTexture);
        device->SetViewport({0, 0, width, height});
        const float black[4] = {0, 0, 0, 1};
        device->ClearColour(target, black);
        return target;
    }

    // Draws the list from the start of the shared vertex buffer, into whatever is bound. MapBuffer
    // refuses zero bytes and ranges past the end, so an empty list or one of more than 170
    // vertices fails the assertion. That failure leaves this helper only; the test itself goes on.
    void DrawVertices(const std::vector<Vertex>& list, Topology topology)
    {
        const int bytes = static_cast<int>(list.size() * sizeof(Vertex));
        // Discard allows the same offset to be written for draw after draw: an earlier draw keeps
        // the old content if it has not finished with it.
        void* memory = device->MapBuffer(vertices, MapMode::Discard, 0, bytes);
        ASSERT_NE(memory, nullptr);
        std::memcpy(memory, list.data(), bytes);
        // OpenGL does not draw from a buffer that is still mapped like this, so the unmap has to
        // come before the draw.
        device->UnmapBuffer(vertices);
        device->SetVertexBuffer(vertices, sizeof(Vertex), 0);
        device->Draw(topology, static_cast<int>(list.size()), 0);
    }

    std::vector<Rgba> Read(TextureId texture, int width, int height) { return gl.Read(texture, width, height); }

    sdl::test::OffscreenGlWindow gl;
    // An alias, not a second owner: it is bound before SetUp runs and sees the device once Open
    // has put it into gl.
    std::unique_ptr<Device>& device = gl.device;
    ProgramId program;
    InputLayoutId layout;
    BufferId vertices;
    BufferId tint;
    SamplerId sampler;
    RasterizerStateId noCull;
    DepthStencilStateId depthOff;
    TextureId whiteTexture;
};

// Read as little-endian bytes this is FF 00 00 FF: red 255, green 0, blue 0, alpha 255.
constexpr uint32_t RED = 0xFF0000FFu;

// A triangle over the top part of clip space, y from 0.5 to 1.
std::vector<Vertex> TopTriangle(float z = 0.5f)
{
    // A quarter of the clip height: on a target of 48 rows it starts as wide as row 0 and narrows
    // to the middle column at row 12. Row 0 at half the width is therefore inside it and the last
    // row is far outside.
    return {{-1, 1, z, 0, 0, RED}, {1, 1, z, 0, 0, RED}, {0, 0.5f, z, 0, 0, RED}};
}

TEST_F(GlDeviceTest, TextureStripFillsTheTargetWithTheTexelsInRowOrder)
{
    const Rgba texels[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    TextureId image;
    ASSERT_EQ(device->CreateTexture({.width = 2, .height = 2}, &image), Result::Ok);
    device->UpdateTexture(image, 0, {0, 0, 2, 2}, texels, 8);
    const TextureId target = MakeTarget(64, 48, false);
    device->SetTexture(0, image);
    // Texture coordinate (0, 0) sits at the top left of clip space, so the first uploaded row must
    // come out as the top rows of the target.
    DrawVertices({{-1, 1, 0.5f, 0, 0, 0xFFFFFFFFu}, {1, 1, 0.5f, 1, 0, 0xFFFFFFFFu}, {-1, -1, 0.5f, 0, 1, 0xFFFFFFFFu},
                     {1, -1, 0.5f, 1, 1, 0xFFFFFFFFu}},
        Topology::TriangleStrip);

    const std::vector<Rgba> pixels = Read(target, 64, 48);
    // Each texel covers 32 by 24 pixels. Pixel (40, 30), for example, wants texel (30 / 24) * 2 +
    // 40 / 32 = 3, the white one.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(pixels[y * 64 + x], texels[(y / 24) * 2 + x / 32]) << x << "," << y;
}

TEST_F(GlDeviceTest, TheTopOfClipSpaceIsRowZeroOfTargetsAndTheTopOfTheWindow)
{
    const TextureId target = MakeTarget(64, 48, false);
    DrawVertices(TopTriangle(), Topology::TriangleList);
    const std::vector<Rgba> drawn = Read(target, 64, 48);
    // Column 32 of row 0, then the same column of the last row: an image stored upside down would
    // swap the two results.
    EXPECT_EQ(drawn[32], (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(drawn[47 * 64 + 32], (Rgba{0, 0, 0, 255}));

    // An empty target list selects the window's back buffer, and an empty texture id names it for
    // the clear and the read.
    device->SetRenderTargets({}, {});
    // MakeTarget left the viewport at 64 by 48, which would put the triangle elsewhere in the
    // larger window.
    device->SetViewport({0, 0, WINDOW_WIDTH, WINDOW_HEIGHT});
    const float black[4] = {0, 0, 0, 1};
    device->ClearColour({}, black);
    DrawVertices(TopTriangle(), Topology::TriangleList);
    const std::vector<Rgba> window = Read({}, WINDOW_WIDTH, WINDOW_HEIGHT);
    EXPECT_EQ(window[WINDOW_WIDTH / 2], (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(window[(WINDOW_HEIGHT - 1) * WINDOW_WIDTH + WINDOW_WIDTH / 2], (Rgba{0, 0, 0, 255}));
}

TEST_F(GlDeviceTest, ViewportAndScissorCountFromTheTopOnTargetsAndWindow)
{
    RasterizerDescription scissored;
    scissored.cull = CullMode::None;
    scissored.scissor = true;
    RasterizerStateId scissorOn;
    ASSERT_EQ(device->CreateRasterizerState(scissored, &scissorOn), Result::Ok);
    device->SetRasterizerState(scissorOn);
    const std::vector<Vertex> everywhere
        = {{-1, 1, 0.5f, 0, 0, RED}, {1, 1, 0.5f, 0, 0, RED}, {-1, -1, 0.5f, 0, 0, RED}, {1, -1, 0.5f, 0, 0, RED}};
    // Comparing red is enough, as the background is black and the strip pure red. Each pixel is
    // checked, so an area that is shifted, too large or counted from the bottom fails.
    const auto check = [&](const std::vector<Rgba>& pixels, int width, int height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool inside = x >= 10 && x < 20 && y >= 5 && y < 9;
                ASSERT_EQ(pixels[y * width + x][0], inside ? 255 : 0) << x << "," << y;
            }
    };

    const TextureId target = MakeTarget(64, 48, false);
    // The viewport is given as left, top, width and height, the scissor as left, top, right and
    // bottom. Both name columns 10 to 19 and rows 5 to 8.
    device->SetViewport({10, 5, 10, 4});
    device->SetScissor({10, 5, 20, 9});
    DrawVertices(everywhere, Topology::TriangleStrip);
    check(Read(target, 64, 48), 64, 48);

    // Viewport and scissor are not set again: they must outlast the change of targets and now
    // count from the top of 80 rows instead of 48.
    device->SetRenderTargets({}, {});
    const float black[4] = {0, 0, 0, 1};
    device->ClearColour({}, black);
    DrawVertices(everywhere, Topology::TriangleStrip);
    check(Read({}, WINDOW_WIDTH, WINDOW_HEIGHT), WINDOW_WIDTH, WINDOW_HEIGHT);
}

TEST_F(GlDeviceTest, ClipDepthRunsFromZeroToOne)
{
    TextureId depth;
    const TextureId target = MakeTarget(64, 48, true, &depth);
    DepthStencilDescription testing;
    testing.depthFunction = 2;
    DepthStencilStateId depthLess;
    ASSERT_EQ(device->CreateDepthStencilState(testing, &depthLess), Result::Ok);
    device->SetDepthStencilState(depthLess, 0);
    // MakeTarget leaves depth uncleared; the farthest value lets the triangle at depth 0 pass the
    // test.
    device->ClearDepthStencil(depth, 1.0f, 0);

    // Below 0 is in front of the near plane and clipped away; 0 itself is drawn.
    DrawVertices(TopTriangle(-0.5f), Topology::TriangleList);
    // In OpenGL's default clip range of -1 to 1, a depth of -0.5 would be visible. The pixel stays
    // black only when the range starts at 0.
    EXPECT_EQ(Read(target, 64, 48)[32][0], 0);
    DrawVertices(TopTriangle(0.0f), Topology::TriangleList);
    EXPECT_EQ(Read(target, 64, 48)[32][0], 255);
}

TEST_F(GlDeviceTest, CullingFollowsTheWindingAsSeenOnEveryTarget)
{
    RasterizerDescription culling;
    // Clockwise triangles are the front here, so the counter-clockwise ones are to vanish.
    culling.cull = CullMode::Back;
    culling.frontClockwise = true;
    RasterizerStateId cullBack;
    ASSERT_EQ(device->CreateRasterizerState(culling, &cullBack), Result::Ok);
    device->SetRasterizerState(cullBack);
    // Clockwise as seen with y up the screen: left, top right, then the point below.
    const std::vector<Vertex> clockwise = TopTriangle();
    // Swapping the last two corners reverses the winding but covers the same pixels, so one pixel
    // tells both cases apart.
    const std::vector<Vertex> counterClockwise = {clockwise[0], clockwise[2], clockwise[1]};

    const TextureId target = MakeTarget(64, 48, false);
    // The triangle to be culled goes first, while the pixel is still black; after the visible one
    // it would read red whether culled or not.
    DrawVertices(counterClockwise, Topology::TriangleList);
    EXPECT_EQ(Read(target, 64, 48)[32][0], 0);
    DrawVertices(clockwise, Topology::TriangleList);
    EXPECT_EQ(Read(target, 64, 48)[32][0], 255);

    // Turning a picture over vertically also reverses its windings, so a surface whose rows run
    // the other way needs the opposite front face in OpenGL. The window must give the same answers
    // as the texture.
    device->SetRenderTargets({}, {});
    device->SetViewport({0, 0, WINDOW_WIDTH, WINDOW_HEIGHT});
    const float black[4] = {0, 0, 0, 1};
    device->ClearColour({}, black);
    DrawVertices(counterClockwise, Topology::TriangleList);
    EXPECT_EQ(Read({}, WINDOW_WIDTH, WINDOW_HEIGHT)[WINDOW_WIDTH / 2][0], 0);
    DrawVertices(clockwise, Topology::TriangleList);
    EXPECT_EQ(Read({}, WINDOW_WIDTH, WINDOW_HEIGHT)[WINDOW_WIDTH / 2][0], 255);
}

TEST_F(GlDeviceTest, ConstantBuffersReachThePixelStage)
{
    const TextureId target = MakeTarget(64, 48, false);
    const float halfGreen[4] = {0, 0.5f, 0, 1};
    // Replaces the white tint of MakePipeline. Texel and vertex colour are white, so the pixel
    // shows the buffer's content alone.
    device->UpdateBuffer(tint, 0, sizeof(halfGreen), halfGreen);
    DrawVertices({{-1, 1, 0.5f, 0, 0, 0xFFFFFFFFu}, {1, 1, 0.5f, 0, 0, 0xFFFFFFFFu}, {-1, -1, 0.5f, 0, 0, 0xFFFFFFFFu},
                     {1, -1, 0.5f, 0, 0, 0xFFFFFFFFu}},
        Topology::TriangleStrip);
    const Rgba pixel = Read(target, 64, 48)[0];
    EXPECT_EQ(pixel[0], 0);
    // 0.5 * 255 is 127.5, which may be rounded either way; the tolerance takes in both 127 and
    // 128.
    EXPECT_NEAR(pixel[1], 128, 1);
}

TEST_F(GlDeviceTest, ReadsOfABoxComeTopRowFirst)
{
    std::vector<Rgba> texels(8 * 4);
    // The red byte is the texel's own index, y * 8 + x, so a value read back tells where it came
    // from.
    for (int i = 0; i < 32; ++i)
        texels[i] = {static_cast<uint8_t>(i), 0, 0, 255};
    TextureId image;
    ASSERT_EQ(device->CreateTexture({.width = 8, .height = 4}, &image), Result::Ok);
    device->UpdateTexture(image, 0, {0, 0, 8, 4}, texels.data(), 32);
    std::vector<Rgba> box(6);
    // The box spans columns 5 to 7 and rows 1 and 2: six pixels, at 3 * 4 = 12 bytes a row.
    ASSERT_EQ(device->ReadTexture(image, {5, 1, 8, 3}, box.data(), 12), Result::Ok);
    // The first pixel is 1 * 8 + 5 = 13. Entry 3 begins the second row, 2 * 8 + 5 = 21; with the
    // bottom row first the two would be swapped.
    EXPECT_EQ(box[0][0], 13);
    EXPECT_EQ(box[3][0], 21);
    // The right edge 9 lies past the width of 8. Such a box is refused, not cut to fit, and the
    // destination has no room for its eight pixels.
    EXPECT_EQ(device->ReadTexture(image, {5, 1, 9, 3}, box.data(), 16), Result::InvalidArgument);
}

TEST_F(GlDeviceTest, TheAdapterIsTheDriversRenderer)
{
    // Asks OpenGL directly, which needs the device's context to be current on this thread.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(device->AdapterDescription().empty());
    EXPECT_EQ(device->AdapterDescription(), renderer);
}

TEST_F(GlDeviceTest, BadProgramsAndSizesAreRefusedWithAReason)
{
    ProgramId bad;
    std::string error;
    // The vertex source does not compile. The call must report that, leave the handle empty and
    // put a reason into the string.
    EXPECT_NE(device->CreateProgram({"void main() { nonsense }", PIXEL_SOURCE, {}, {}, {}}, &bad, &error), Result::Ok);
    EXPECT_FALSE(bad);
    EXPECT_FALSE(error.empty());
    TextureId huge;
    // One texel past the limit the device itself reports, so the test holds whatever the driver
    // allows.
    EXPECT_EQ(
        device->CreateTexture({.width = device->MaxTextureSize() + 1, .height = 1}, &huge), Result::InvalidArgument);
    EXPECT_FALSE(huge);
}

// A clear sets the same bytes of every colour format, clamped as the format clamps, whether it clears
// all of the target or only inside a clip (cut to the texture), and no byte outside the clip.
TEST_F(GlDeviceTest, AClearSetsTheSameBytesWholeOrInsideAClipOnly)
{
    constexpr int WIDTH = 12;
    constexpr int HEIGHT = 10;
    // Lays out 16-bit values low byte first, as they are read back: 0xF4B8 becomes B8 F4.
    const auto halves = [](std::initializer_list<uint16_t> values) {
        std::vector<uint8_t> bytes;
        for (const uint16_t value : values)
            bytes.insert(bytes.end(), {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)});
        return bytes;
    };
    const auto floats = [](std::initializer_list<float> values) {
        std::vector<uint8_t> bytes(values.size() * sizeof(float));
        std::memcpy(bytes.data(), values.begin(), bytes.size());
        return bytes;
    };
    // An 8-bit channel is the value times 255, rounded: 0.25 gives 63.75, so 64, and 0.75 gives
    // 191.25, so 191. Values outside 0 to 1 are clamped for these formats, while the float formats
    // keep -2.5 or 65536. In four bits the factor is 15: red 0.25 gives 4, green 0.75 gives 11,
    // blue 0.5 gives 8 and alpha 1 gives 15, together 0xF4B8.
    const struct {
        TextureFormat format;
        std::array<float, 4> colour;
        std::vector<uint8_t> pixel;  // the CPU's reference
    } cases[] = {
        {TextureFormat::Rgba8, {0.25f, 0.75f, 0.125f, 0.9375f}, {64, 191, 32, 239}},
        {TextureFormat::Rgba8, {1.5f, -0.25f, 0.0f, 1.0f}, {255, 0, 0, 255}},
        {TextureFormat::R8, {0.75f, 1, 1, 1}, {191}},
        {TextureFormat::Rg8, {0.125f, 0.9375f, 1, 1}, {32, 239}},
        // Blue in the lowest four bits, alpha in the highest.
        {TextureFormat::Bgra4, {0.25f, 0.75f, 0.5f, 1.0f}, halves({0xF4B8})},
        // Rounded otherwise by a clear drawn as a quad under a scissor.
        {TextureFormat::Bgra4, {0.1f, 0.05f, 0.3f, 0.45f}, halves({0x7215})},
        {TextureFormat::R16Float, {-2.5f, 0, 0, 0}, halves({0xC100})},
        {TextureFormat::R32Float, {1e-3f, 0, 0, 0}, floats({1e-3f})},
        {TextureFormat::Rgba16Float, {0.5f, -1, 3, 0.25f}, halves({0x3800, 0xBC00, 0x4200, 0x3400})},
        {TextureFormat::Rgba32Float, {0.5f, -1, 3, 65536}, floats({0.5f, -1, 3, 65536})},
    };
    // No clip, one well inside, one past the bottom right corner that leaves columns 8 to 11 and
    // rows 6 to 9, and one that starts at the right edge and so covers no pixel: under that one
    // the clear must change nothing.
    const std::optional<Box> clips[]
        = {std::nullopt, Box{3, 2, 9, 7}, Box{8, 6, WIDTH + 5, HEIGHT + 5}, Box{WIDTH, 0, WIDTH + 4, 4}};
    for (const auto& test : cases) {
        for (const std::optional<Box>& clip : clips) {
            SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(test.format) << ", clip at "
                                            << (clip ? clip->left : -1) << "," << (clip ? clip->top : -1));
            TextureId target;
            ASSERT_EQ(device->CreateTexture({.width = WIDTH,
                                                .height = HEIGHT,
                                                .format = test.format,
                                                .bindings = BindShaderResource | BindRenderTarget},
                          &target),
                Result::Ok);
            const TextureId colour[] = {target};
            device->SetRenderTargets(colour, {});
            const float nothing[4] = {0, 0, 0, 0};
            // Done without a clip, so that each pixel outside the later one has a known value.
            // Zero in every channel is zero bytes in each format of the list.
            device->ClearColour(target, nothing);
            device->SetClip(clip ? &*clip : nullptr);
            device->ClearColour(target, test.colour.data());
            // Removed at once, as a clip left set would also cut the background clear of the next
            // case.
            device->SetClip(nullptr);
            const int pixelBytes = BytesPerPixel(test.format);
            // Rows are packed without padding, so pixel (x, y) starts at (y * WIDTH + x) *
            // pixelBytes.
            std::vector<uint8_t> pixels(static_cast<size_t>(WIDTH) * HEIGHT * pixelBytes);
            ASSERT_EQ(
                device->ReadTexture(target, {0, 0, WIDTH, HEIGHT}, pixels.data(), WIDTH * pixelBytes), Result::Ok);
            const std::vector<uint8_t> background(pixelBytes, 0);
            for (int y = 0; y < HEIGHT; ++y) {
                for (int x = 0; x < WIDTH; ++x) {
                    const bool inClip
                        = !clip || (x >= clip->left && x < clip->right && y >= clip->top && y < clip->bottom);
                    const auto at = pixels.begin() + (static_cast<ptrdiff_t>(y) * WIDTH + x) * pixelBytes;
                    ASSERT_EQ(std::vector<uint8_t>(at, at + pixelBytes), inClip ? test.pixel : background)
                        << x << "," << y;
                }
            }
            device->DestroyTexture(target);
        }
    }
}

}  // namespace
// A resolve copies every pixel, whatever draw buffer the device's scratch framebuffer was last left
// with: a depth clear leaves it none.
TEST_F(GlDeviceTest, AResolveAfterADepthClearCopiesEveryPixel)
{
    const TextureId from = MakeTarget(8, 4, false);
    const float red[4] = {1, 0, 0, 1};
    device->ClearColour(from, red);
    TextureId depth;
    // Starts out black, so a pixel the resolve misses is told from a copied red one.
    const TextureId to = MakeTarget(8, 4, true, &depth);
    // Must stay directly before the resolve: this clear is what leaves the scratch framebuffer
    // without a draw buffer.
    device->ClearDepthStencil(depth, 1.0f, 0);
    device->ResolveTexture(to, from);
    for (const Rgba& pixel : Read(to, 8, 4))
        ASSERT_EQ(pixel, (Rgba{255, 0, 0, 255}));
}

// A clear reaches the target it names, inside the clip only, whatever else is bound; the draws after it
// keep their own scissor, within the clip.
TEST_F(GlDeviceTest, AClearReachesItsTargetInsideTheClipWhateverIsBound)
{
    constexpr int WIDTH = 16;
    constexpr int HEIGHT = 12;
    constexpr uint32_t BLUE = 0xFFFF0000u;
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // What is bound when the clear comes: its target alone, with a smaller depth texture, in the
    // second slot behind another target, or not at all.
    enum class Bound { ItAlone, ItWithSmallDepth, ItSecond, AnotherTarget };
    const struct {
        Bound bound;
        bool clipped;
    } cases[] = {
        {Bound::ItAlone, true},
        {Bound::ItAlone, false},
        {Bound::ItWithSmallDepth, false},
        {Bound::ItSecond, true},
        {Bound::AnotherTarget, true},
    };
    // Columns 4 to 9 and rows 3 to 6. It reaches past the scissor set below, which ends at column
    // 7, so the effects of the two can be told apart.
    const Box clip{4, 3, 10, 7};
    RasterizerDescription scissored;
    scissored.cull = CullMode::None;
    scissored.scissor = true;
    RasterizerStateId scissorOn;
    ASSERT_EQ(device->CreateRasterizerState(scissored, &scissorOn), Result::Ok);
    // Clip y from 1 down to 0 is the upper half, rows 0 to 5 of 12.
    const std::vector<Vertex> topHalf
        = {{-1, 1, 0.5f, 0, 0, BLUE}, {1, 1, 0.5f, 0, 0, BLUE}, {-1, 0, 0.5f, 0, 0, BLUE}, {1, 0, 0.5f, 0, 0, BLUE}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "bound " << static_cast<int>(test.bound) << ", clipped " << test.clipped);
        const TextureId cleared = MakeTarget(WIDTH, HEIGHT, false);
        const TextureId other = MakeTarget(WIDTH, HEIGHT, false);
        const float redChannels[4] = {1, 0, 0, 1};
        device->ClearColour(cleared, redChannels);
        device->ClearColour(other, redChannels);
        TextureId smallDepth;
        // OpenGL draws only where all attachments overlap, so a clear through the bound
        // framebuffer would reach 4 by 4 pixels of the 16 by 12 target.
        ASSERT_EQ(device->CreateTexture(
                      {.width = 4, .height = 4, .format = TextureFormat::Depth24Stencil8, .bindings = BindDepthStencil},
                      &smallDepth),
            Result::Ok);
        const TextureId alone[] = {cleared};
        const TextureId second[] = {other, cleared};
        const TextureId another[] = {other};
        if (test.bound == Bound::ItAlone)
            device->SetRenderTargets(alone, {});
        else if (test.bound == Bound::ItWithSmallDepth)
            device->SetRenderTargets(alone, smallDepth);
        else if (test.bound == Bound::ItSecond)
            device->SetRenderTargets(second, {});
        else
            device->SetRenderTargets(another, {});
        device->SetRasterizerState(scissorOn);
        // Holds for draws but not for the clear: green is expected across the whole clip, columns
        // 8 and 9 included.
        device->SetScissor({0, 0, WIDTH / 2, HEIGHT});
        if (test.clipped)
            device->SetClip(&clip);
        // A draw that lights no pixel has the device set up its targets and state before the clear.
        DrawVertices(std::vector<Vertex>(3, topHalf[0]), Topology::TriangleList);
        const float greenChannels[4] = {0, 1, 0, 1};
        // Names its target outright. Were it to go to the first bound slot, it would turn the
        // other target green in the last two cases.
        device->ClearColour(cleared, greenChannels);
        // Into the one bound target (a small depth target would leave a part of it only).
        const bool drawn = test.bound == Bound::ItAlone || test.bound == Bound::AnotherTarget;
        if (drawn)
            DrawVertices(topHalf, Topology::TriangleStrip);
        // The next case clears its new targets in full, so the clip must be gone by then; the
        // reads below also want every pixel.
        device->SetClip(nullptr);
        // The draw goes to the first slot, which holds the cleared target in the cases where it is
        // alone and the other target in the last case.
        const bool clearedFirst = test.bound == Bound::ItAlone;
        const std::vector<Rgba> clearedPixels = Read(cleared, WIDTH, HEIGHT);
        const std::vector<Rgba> otherPixels = Read(other, WIDTH, HEIGHT);
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const bool inClip
                    = !test.clipped || (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom);
                // Blue needs clip, scissor and strip together: with the clip, columns 4 to 7 of
                // rows 3 to 5; without it, columns 0 to 7 of rows 0 to 5.
                const bool drawnOver = drawn && inClip && x < WIDTH / 2 && y < HEIGHT / 2;
                ASSERT_EQ(clearedPixels[y * WIDTH + x],
                    drawnOver && clearedFirst ? blue
                        : inClip              ? green
                                              : red)
                    << x << "," << y;
                // Green is no valid result here in any case: the other target keeps its red except
                // where the strip was drawn into it.
                ASSERT_EQ(otherPixels[y * WIDTH + x], drawnOver && !clearedFirst ? blue : red) << x << "," << y;
            }
        }
        device->DestroyTexture(smallDepth);
        device->DestroyTexture(other);
        device->DestroyTexture(cleared);
    }
}

}  // namespace platform::gl
