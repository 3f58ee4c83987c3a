// The frame-repeating device's partial redraws over the recording null device: what it clips each
// target to, and what of a back buffer that the device keeps it shows.

#include "platform/gpu/frame_repeat_device.h"
#include "platform/null/null_device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace platform::gpu {
namespace {

constexpr int SIZE = 8;
constexpr int RING_BYTES = 4096;

struct Vertex {
    float x, y, z;
    uint32_t colour;
};

// A null device that keeps what each draw read of the ring and of the pixel stage's constants as it
// drew: the bytes the inner device holds then, not those the caller wrote.
class DrawReadingDevice : public NullDevice {
public:
    using NullDevice::NullDevice;
    struct Read {
        int first = 0;
        int count = 0;
        std::vector<uint8_t> vertices;
        std::vector<uint8_t> constants;
    };
    void Draw(Topology topology, int vertexCount, int firstVertex) override
    {
        Read read{firstVertex, vertexCount};
        if (const std::vector<uint8_t>* bytes = BufferBytes(ring))
            read.vertices.assign(bytes->begin() + firstVertex * static_cast<int>(sizeof(Vertex)),
                bytes->begin() + (firstVertex + vertexCount) * static_cast<int>(sizeof(Vertex)));
        if (const std::vector<uint8_t>* bytes = BufferBytes(Bound().pixelConstants[0]))
            read.constants = *bytes;
        reads.push_back(std::move(read));
        NullDevice::Draw(topology, vertexCount, firstVertex);
    }
    BufferId ring;
    std::vector<Read> reads;
};

// Frames of two triangles in one target, one still and one that may move, a pixel wide each way
// around their corners: the still one from (1, 1), the moving one from (column, 5).
class FrameRepeatRedrawsTest : public ::testing::Test {
protected:
    void SetUp() override { MakeDevice(FrameRepeatDevice::Redraws::ComparedWithWhole); }

    void MakeDevice(FrameRepeatDevice::Redraws redraws)
    {
        auto made = std::make_unique<DrawReadingDevice>(Driver::Software, SIZE, SIZE);
        inner = made.get();
        inner->SetBackBufferKept(true);
        ringUsed = 0;
        device = std::make_unique<FrameRepeatDevice>(
            std::move(made), [this] { return std::exchange(pictureLost, false); }, redraws);
        const InputElement elements[] = {{0, ElementFormat::Float3, 0}, {1, ElementFormat::Unorm8x4, 12}};
        device->CreateInputLayout(elements, &layout);
        // Places in pixels of the 8 x 8 targets, made clip positions by the matrix's rows.
        const ClipPosition placing{0, -1, 0, 0};
        std::string error;
        device->CreateProgram({"vertex", "pixel", {}, {}, {}, {}, nullptr, &placing}, &program, &error);
        const float toClip[16] = {0.25f, 0, 0, 0, 0, -0.25f, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
        device->CreateBuffer({sizeof(toClip), BufferUsage::Default, BufferBinding::Constant}, &matrix);
        device->UpdateBuffer(matrix, 0, sizeof(toClip), toClip);
        device->CreateBuffer({RING_BYTES, BufferUsage::Dynamic, BufferBinding::Vertex}, &ring);
        inner->ring = ring;
    }

    // A frame of the two triangles in a target made for the frame and let go at its end, or in the
    // back buffer.
    enum class Into { Scratch, BackBuffer };
    void Frame(Into into, int column)
    {
        inner->ClearCalls();
        TextureId scratch;
        if (into == Into::Scratch)
            device->CreateTexture(
                {.width = SIZE, .height = SIZE, .bindings = BindShaderResource | BindRenderTarget}, &scratch);
        scratchTarget = scratch;
        const TextureId targets[] = {scratch};
        device->SetRenderTargets(targets, {});
        device->SetViewport({0, 0, SIZE, SIZE});
        const float black[4] = {0, 0, 0, 1};
        device->ClearColour(scratch, black);
        device->SetProgram(program);
        device->SetInputLayout(layout);
        device->SetConstantBuffer(ShaderStage::Vertex, 0, matrix);
        Triangle(1, 1);
        Triangle(static_cast<float>(column), 5);
        if (into == Into::Scratch)
            device->DestroyTexture(scratch);
        device->Present(0);
    }

    void Triangle(float left, float top) { Triangles({{left, top}}); }

    // One draw of a triangle at each top-left corner.
    void Triangles(const std::vector<std::pair<float, float>>& topLefts)
    {
        std::vector<Vertex> corners;
        for (const auto& [left, top] : topLefts)
            corners.insert(corners.end(), {{left, top, 0, ~0u}, {left + 2, top, 0, ~0u}, {left, top + 2, 0, ~0u}});
        const int bytes = static_cast<int>(corners.size() * sizeof(Vertex));
        if (ringUsed + bytes > RING_BYTES)
            ringUsed = 0;
        void* memory
            = device->MapBuffer(ring, ringUsed == 0 ? MapMode::Discard : MapMode::NoOverwrite, ringUsed, bytes);
        ASSERT_NE(memory, nullptr);
        std::memcpy(memory, corners.data(), static_cast<size_t>(bytes));
        device->UnmapBuffer(ring);
        device->SetVertexBuffer(ring, sizeof(Vertex), 0);
        device->Draw(
            Topology::TriangleList, static_cast<int>(corners.size()), ringUsed / static_cast<int>(sizeof(Vertex)));
        ringUsed += bytes;
    }

    // A frame of one draw of three triangles in the back buffer: still ones at (1, 1) and (5, 1), and
    // between them one that may move, from (column, 5).
    void BatchedFrame(int column)
    {
        StartBackBufferFrame();
        Triangles({{1, 1}, {static_cast<float>(column), 5}, {5, 1}});
        device->Present(0);
    }

    // A frame's start in the back buffer, cleared, with the program and matrix bound.
    void StartBackBufferFrame()
    {
        inner->ClearCalls();
        device->SetRenderTargets({}, {});
        device->SetViewport({0, 0, SIZE, SIZE});
        const float black[4] = {0, 0, 0, 1};
        device->ClearColour({}, black);
        device->SetProgram(program);
        device->SetInputLayout(layout);
        device->SetConstantBuffer(ShaderStage::Vertex, 0, matrix);
    }

    // The boxes of the frame's clips, and of what it presented.
    std::vector<std::vector<int64_t>> Values(CallKind kind) const
    {
        std::vector<std::vector<int64_t>> values;
        for (const Call& call : inner->CallsOf(kind))
            values.push_back(call.values);
        return values;
    }

    DrawReadingDevice* inner = nullptr;
    bool pictureLost = false;
    std::unique_ptr<FrameRepeatDevice> device;
    InputLayoutId layout;
    ProgramId program;
    BufferId matrix;
    BufferId ring;
    TextureId scratchTarget;
    int ringUsed = 0;
};

TEST_F(FrameRepeatRedrawsTest, ATargetMadeAndLetGoAtEveryFrameIsRedrawnOnlyWhereItChanged)
{
    Frame(Into::Scratch, 1);
    Frame(Into::Scratch, 1);
    Frame(Into::Scratch, 4);
    // The moving triangle's old place (0, 4) to (4, 8) and its new place (3, 4) to (7, 8).
    const std::vector<std::vector<int64_t>> clips = Values(CallKind::SetClip);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front(), (std::vector<int64_t>{0, 4, 7, 8}));
    EXPECT_EQ(inner->CallsOf(CallKind::Draw).size(), 1U) << "the still triangle lies outside the clip";
}

TEST_F(FrameRepeatRedrawsTest, AKeptBackBufferIsDrawnAndShownOnlyWhereItChanged)
{
    Frame(Into::BackBuffer, 1);
    EXPECT_EQ(Values(CallKind::PresentBox), (std::vector<std::vector<int64_t>>{{0, 0, 0, SIZE, SIZE}}));
    Frame(Into::BackBuffer, 1);
    EXPECT_TRUE(inner->CallsOf(CallKind::PresentBox).empty()) << "an unchanged frame shows nothing";
    Frame(Into::BackBuffer, 4);
    EXPECT_EQ(Values(CallKind::PresentBox), (std::vector<std::vector<int64_t>>{{0, 0, 4, 7, 8}}));
    // Drawn once under the clip and once whole to compare, and read back before and after.
    EXPECT_EQ(inner->CallsOf(CallKind::ReadTexture).size(), 2U);
    EXPECT_TRUE(inner->CallsOf(CallKind::Present).empty());
}

// A texture left bound to a slot the program does not sample is no part of its draws: its change
// redraws only what moved, not every draw made while it was bound.
TEST_F(FrameRepeatRedrawsTest, ATextureInASlotTheProgramDoesNotSampleRedrawsNothing)
{
    TextureId page;
    ASSERT_EQ(device->CreateTexture({.width = SIZE, .height = SIZE}, &page), Result::Ok);
    const auto frame = [&](int column, uint8_t shade) {
        const std::vector<uint8_t> pixels(SIZE * SIZE * 4, shade);
        device->UpdateTexture(page, 0, {0, 0, SIZE, SIZE}, pixels.data(), SIZE * 4);
        StartBackBufferFrame();
        device->SetTexture(1, page);
        Triangle(1, 1);
        Triangle(static_cast<float>(column), 5);
        device->Present(0);
    };
    frame(1, 0);
    frame(1, 0);
    frame(4, 9);
    EXPECT_EQ(Values(CallKind::PresentBox), (std::vector<std::vector<int64_t>>{{0, 0, 4, 7, 8}}));
}

TEST_F(FrameRepeatRedrawsTest, OfADrawThatReachesTheClipOnlyTheTrianglesThatReachItAreDrawn)
{
    BatchedFrame(1);
    BatchedFrame(1);
    BatchedFrame(4);
    EXPECT_EQ(Values(CallKind::PresentBox), (std::vector<std::vector<int64_t>>{{0, 0, 4, 7, 8}}));
    // Under the clip the middle triangle alone, its three vertices from the draw's fourth; then the
    // whole draw again, to compare.
    const std::vector<std::vector<int64_t>> draws = Values(CallKind::Draw);
    ASSERT_EQ(draws.size(), 2U);
    const int64_t first = draws[1][2];
    EXPECT_EQ(draws[0], (std::vector<int64_t>{static_cast<int>(Topology::TriangleList), 3, first + 3}));
    EXPECT_EQ(draws[1][1], 9);
}

// A draw of one state that gains or loses a triangle (text that gains a glyph) redraws that triangle,
// a pixel wide each way around it, and not the rest of the draw.
TEST_F(FrameRepeatRedrawsTest, ADrawWithATriangleMoreOrLessRedrawsOnlyThatTriangle)
{
    using Corners = std::vector<std::pair<float, float>>;
    struct Case {
        const char* name;
        Corners before;
        Corners now;
    };
    const Case cases[] = {
        {"one more at the end", {{1, 1}, {5, 1}}, {{1, 1}, {5, 1}, {3, 5}}},
        {"one more between", {{1, 1}, {5, 1}}, {{1, 1}, {3, 5}, {5, 1}}},
        {"one fewer at the front", {{3, 5}, {1, 1}, {5, 1}}, {{1, 1}, {5, 1}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MakeDevice(FrameRepeatDevice::Redraws::ComparedWithWhole);
        for (const Corners* corners : {&test.before, &test.before, &test.now}) {
            StartBackBufferFrame();
            Triangles(*corners);
            device->Present(0);
        }
        EXPECT_EQ(Values(CallKind::PresentBox), (std::vector<std::vector<int64_t>>{{0, 2, 4, 6, 8}}));
    }
}

// Whether the frames before were drawn or left out, a changed frame is compared with the last one drawn
// or repeated, and a draw it repeats is placed as there, down to its triangles: of a still draw of two
// triangles, at (5, 5) and (1, 1), only the second reaches the clip of a triangle moving along the top.
TEST_F(FrameRepeatRedrawsTest, AChangedFrameIsClippedAgainstTheLastOneWhateverCameBetween)
{
    const auto frame = [&](int column) {
        StartBackBufferFrame();
        Triangle(static_cast<float>(column), 1);
        Triangles({{5, 5}, {1, 1}});
        device->Present(0);
    };
    const std::vector<std::vector<int>> cases = {
        {4, 4, 5},        // one left out between
        {4, 5, 4},        // drawn one after the other
        {4, 5, 5, 5, 4},  // left out after a drawn one
    };
    for (const std::vector<int>& columns : cases) {
        SCOPED_TRACE(::testing::PrintToString(columns));
        MakeDevice(FrameRepeatDevice::Redraws::ComparedWithWhole);
        for (const int column : columns)
            frame(column);
        EXPECT_EQ(Values(CallKind::PresentBox), (std::vector<std::vector<int64_t>>{{0, 3, 0, 8, 4}}));
        // Under the clip the moving triangle and the still draw's second; then both draws whole.
        const std::vector<std::vector<int64_t>> draws = Values(CallKind::Draw);
        ASSERT_EQ(draws.size(), 4U);
        EXPECT_EQ(draws[0], draws[2]);
        EXPECT_EQ(draws[1], (std::vector<int64_t>{static_cast<int>(Topology::TriangleList), 3, draws[3][2] + 3}));
        EXPECT_EQ(draws[3][1], 6);
    }
}

TEST_F(FrameRepeatRedrawsTest, ADrawLeftOutUnderTheClipSendsNoneOfItsBindingsYetTheDeviceEndsBoundAsAsked)
{
    MakeDevice(FrameRepeatDevice::Redraws::Clipped);
    Frame(Into::BackBuffer, 1);
    Frame(Into::BackBuffer, 1);
    Frame(Into::BackBuffer, 4);
    ASSERT_EQ(inner->CallsOf(CallKind::Draw).size(), 1U) << "the still triangle lies outside the clip";
    // Its program, layout, constants and vertex buffer are those the device holds from the frame before.
    for (const CallKind kind :
        {CallKind::SetProgram, CallKind::SetInputLayout, CallKind::SetConstantBuffer, CallKind::SetVertexBuffer})
        EXPECT_TRUE(inner->CallsOf(kind).empty()) << "call " << static_cast<int>(kind);
    EXPECT_EQ(inner->Bound().program, program);
    EXPECT_EQ(inner->Bound().layout, layout);
    EXPECT_EQ(inner->Bound().vertexConstants[0], matrix);
}

// Under the clip the buffer writes of the draws left out are not sent, yet every draw sent reads the
// bytes its caller wrote: its vertices and its colour, written to a constant buffer before each draw,
// whichever of the two triangles moves and wherever the ring starts again (its discard sent first).
TEST_F(FrameRepeatRedrawsTest, ADrawSentUnderTheClipReadsTheBytesItsCallerWroteThoughOthersAreLeftOut)
{
    const struct {
        bool movingFirst;
        int ringAtTheChange;  // where the ring stands as the last frame starts
    } cases[] = {{false, 0}, {true, 0}, {false, RING_BYTES - 48}, {true, RING_BYTES - 48}, {false, RING_BYTES - 24},
        {true, RING_BYTES - 24}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "moving first " << test.movingFirst << ", ring at " << test.ringAtTheChange);
        MakeDevice(FrameRepeatDevice::Redraws::Clipped);
        BufferId tint;
        device->CreateBuffer({16, BufferUsage::Default, BufferBinding::Constant}, &tint);
        // What the caller wrote for each draw of the frame: its first vertex, vertices and colour.
        std::vector<DrawReadingDevice::Read> written;
        const auto triangle = [&](float left, float top, float red) {
            const float colour[4] = {red, 1 - red, 0, 1};
            device->UpdateBuffer(tint, 0, sizeof(colour), colour);
            device->SetConstantBuffer(ShaderStage::Pixel, 0, tint);
            Triangle(left, top);
            const Vertex corners[3] = {{left, top, 0, ~0u}, {left + 2, top, 0, ~0u}, {left, top + 2, 0, ~0u}};
            DrawReadingDevice::Read read{ringUsed / static_cast<int>(sizeof(Vertex)) - 3, 3};
            const auto* cornerBytes = reinterpret_cast<const uint8_t*>(corners);
            read.vertices.assign(cornerBytes, cornerBytes + sizeof(corners));
            const auto* colourBytes = reinterpret_cast<const uint8_t*>(colour);
            read.constants.assign(colourBytes, colourBytes + sizeof(colour));
            written.push_back(std::move(read));
        };
        const auto frame = [&](int column) {
            StartBackBufferFrame();
            inner->reads.clear();
            written.clear();
            if (test.movingFirst)
                triangle(static_cast<float>(column), 5, 0.25f * column);
            triangle(1, 1, 0);
            if (!test.movingFirst)
                triangle(static_cast<float>(column), 5, 0.25f * column);
            device->Present(0);
        };
        for (const int column : {1, 1, 4, 4})
            frame(column);
        ringUsed = test.ringAtTheChange;
        frame(1);
        // The last frame moved the triangle back: drawn under the clip, the still one left out.
        ASSERT_EQ(inner->reads.size(), 1U);
        const DrawReadingDevice::Read& read = inner->reads.front();
        const DrawReadingDevice::Read& wrote = written[test.movingFirst ? 0 : 1];
        EXPECT_EQ(read.first, wrote.first);
        EXPECT_EQ(read.vertices, wrote.vertices);
        EXPECT_EQ(read.constants, wrote.constants);
    }
}

TEST_F(FrameRepeatRedrawsTest, AKeptBackBufferIsShownWholeWhenTheWindowLostItsPicture)
{
    Frame(Into::BackBuffer, 1);
    Frame(Into::BackBuffer, 1);
    pictureLost = true;
    Frame(Into::BackBuffer, 4);
    EXPECT_EQ(Values(CallKind::PresentBox), (std::vector<std::vector<int64_t>>{{0, 0, 0, SIZE, SIZE}}));
}

TEST_F(FrameRepeatRedrawsTest, AKeptBackBufferMadeAgainAtTheWindowsNewSizeIsDrawnAndShownWhole)
{
    Frame(Into::BackBuffer, 1);
    Frame(Into::BackBuffer, 1);
    // The window's device follows the window to its new size by itself, between frames.
    inner->ResizeBackBuffer(2 * SIZE, SIZE);
    Frame(Into::BackBuffer, 1);
    EXPECT_EQ(Values(CallKind::PresentBox), (std::vector<std::vector<int64_t>>{{0, 0, 0, 2 * SIZE, SIZE}}));
    EXPECT_EQ(inner->CallsOf(CallKind::Draw).size(), 2U) << "the frame repeats the last, but nothing of it is kept";
}

TEST_F(FrameRepeatRedrawsTest, ABackBufferThatIsNotKeptIsDrawnWholeAndPresented)
{
    inner->SetBackBufferKept(false);
    Frame(Into::BackBuffer, 1);
    Frame(Into::BackBuffer, 4);
    EXPECT_TRUE(inner->CallsOf(CallKind::SetClip).empty());
    EXPECT_EQ(inner->CallsOf(CallKind::Draw).size(), 2U);
    EXPECT_EQ(inner->CallsOf(CallKind::Present).size(), 1U);
}

}  // namespace
}  // namespace platform::gpu
