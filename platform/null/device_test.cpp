// The null device records what it was asked, keeps what could be read back, and fails where a test
// tells it to.

#include "platform/null/null_device.h"
#include "platform/null/null_window_system.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace platform::gpu {
namespace {

TEST(NullDevice, UploadsAndReadsKeepTheRowsTopFirst)
{
    NullDevice device(Driver::Hardware);
    TextureId texture;
    ASSERT_EQ(device.CreateTexture({.width = 4, .height = 3}, &texture), Result::Ok);
    const std::array<uint32_t, 4> rows = {0x11, 0x22, 0x33, 0x44};  // a 2 x 2 box, pitch 8
    device.UpdateTexture(texture, 0, {1, 1, 3, 3}, rows.data(), 8);

    std::array<uint32_t, 6> read{};
    // The box read is one column wider than the one uploaded, so the third value of each row is a
    // pixel the upload must not have touched.
    ASSERT_EQ(device.ReadTexture(texture, {1, 1, 4, 3}, read.data(), 12), Result::Ok);
    EXPECT_EQ(read, (std::array<uint32_t, 6>{0x11, 0x22, 0, 0x33, 0x44, 0}));
    const Call upload = device.CallsOf(CallKind::UpdateTexture).at(0);
    // Level, the four box edges and the pitch, in that order.
    EXPECT_EQ(upload.values, (std::vector<int64_t>{0, 1, 1, 3, 3, 8}));
    // Two rows of two pixels at 4 bytes each.
    EXPECT_EQ(upload.bytes.size(), 16u);
}

TEST(NullDevice, BoxesOutsideTheTextureAreRefusedAndTouchNothing)
{
    NullDevice device(Driver::Hardware);
    TextureId texture;
    ASSERT_EQ(device.CreateTexture({.width = 4, .height = 4}, &texture), Result::Ok);
    std::array<uint32_t, 4> read{7, 7, 7, 7};
    // The box starts inside the 4 x 4 texture but ends at 5, so it must be refused whole, not cut
    // to the part that fits.
    EXPECT_EQ(device.ReadTexture(texture, {3, 3, 5, 5}, read.data(), 8), Result::InvalidArgument);
    EXPECT_EQ(read, (std::array<uint32_t, 4>{7, 7, 7, 7}));
    const uint32_t pixel = 0xFFFFFFFFu;
    device.UpdateTexture(texture, 0, {-1, 0, 0, 1}, &pixel, 4);
    // 4 x 4 pixels of 4 bytes, still zero as they were created.
    EXPECT_EQ(*device.TexturePixels(texture), std::vector<uint8_t>(64, 0));
}

TEST(NullDevice, MapsRecordTheirModeAndTheBytesWritten)
{
    NullDevice device(Driver::Hardware);
    BufferId buffer;
    ASSERT_EQ(device.CreateBuffer({64, BufferUsage::Dynamic, BufferBinding::Vertex}, &buffer), Result::Ok);
    // NoOverwrite, unlike Discard, leaves the old bytes alone, so the three bytes not written
    // below are still 0 at the unmap.
    auto* memory = static_cast<uint8_t*>(device.MapBuffer(buffer, MapMode::NoOverwrite, 16, 4));
    ASSERT_NE(memory, nullptr);
    memory[0] = 9;
    device.UnmapBuffer(buffer);
    EXPECT_EQ(device.CallsOf(CallKind::MapBuffer).at(0).values,
        (std::vector<int64_t>{static_cast<int>(MapMode::NoOverwrite), 16, 4}));
    EXPECT_EQ(device.CallsOf(CallKind::UnmapBuffer).at(0).bytes, (std::vector<uint8_t>{9, 0, 0, 0}));

    BufferId fixed;
    ASSERT_EQ(device.CreateBuffer({64, BufferUsage::Default, BufferBinding::Vertex}, &fixed), Result::Ok);
    EXPECT_EQ(device.MapBuffer(fixed, MapMode::Discard, 0, 64), nullptr);
    // The buffer was unmapped above, so the range alone is the reason for refusal: 60 + 8 passes
    // the end at 64.
    EXPECT_EQ(device.MapBuffer(buffer, MapMode::Discard, 60, 8), nullptr);
}

TEST(NullDevice, WithoutRecordingCallsAreCarriedOutButNotListed)
{
    NullDevice device(Driver::Hardware);
    // Switched off before the first call, so that even the creation goes unlisted.
    device.SetRecording(false);
    BufferId buffer;
    ASSERT_EQ(device.CreateBuffer({64, BufferUsage::Dynamic, BufferBinding::Vertex}, &buffer), Result::Ok);
    auto* memory = static_cast<uint8_t*>(device.MapBuffer(buffer, MapMode::NoOverwrite, 0, 4));
    ASSERT_NE(memory, nullptr);
    memory[1] = 7;
    device.UnmapBuffer(buffer);
    EXPECT_TRUE(device.Calls().empty());
    ASSERT_NE(device.BufferBytes(buffer), nullptr);
    EXPECT_EQ(device.BufferBytes(buffer)->at(1), 7);
    device.SetRecording(true);
    // The buffer is no longer mapped, but the unmap is still listed. A count of exactly 1 also
    // shows that the earlier calls were not kept back and added later.
    device.UnmapBuffer(buffer);
    EXPECT_EQ(device.Calls().size(), 1u);
}

// Each injected failure: the call that fails, and how the test makes it.
struct FailureCase {
    const char* name;
    // Prepares a device that has only just been made; call then makes the one request that should
    // fail.
    std::function<void(NullDevice&)> inject;
    std::function<Result(NullDevice&)> call;
    Result expected;
};

TEST(NullDevice, InjectedFailuresAnswerTheirResultAndMakeNothing)
{
    // The first case gives FailNext no result and so expects its default, OutOfMemory.
    const FailureCase cases[] = {
        {"refused texture", [](NullDevice& d) { d.FailNext(CallKind::CreateTexture); },
            [](NullDevice& d) {
                TextureId id;
                const Result result = d.CreateTexture({.width = 2, .height = 2}, &id);
                // A handle given out despite the failure is turned into Ok, which no case expects,
                // so the comparison below also catches an object made by mistake. The next two
                // creations use the same trick.
                return id ? Result::Ok : result;
            },
            Result::OutOfMemory},
        {"refused buffer", [](NullDevice& d) { d.FailNext(CallKind::CreateBuffer, Result::Failed); },
            [](NullDevice& d) {
                BufferId id;
                const Result result = d.CreateBuffer({16}, &id);
                return id ? Result::Ok : result;
            },
            Result::Failed},
        {"lost before a creation", [](NullDevice& d) { d.Lose(Result::DeviceRemoved); },
            [](NullDevice& d) {
                SamplerId id;
                const Result result = d.CreateSampler({}, &id);
                return id ? Result::Ok : result;
            },
            Result::DeviceRemoved},
        {"lost before a present", [](NullDevice& d) { d.Lose(Result::DeviceReset); },
            [](NullDevice& d) { return d.Present(1); }, Result::DeviceReset},
        {"failed present", [](NullDevice& d) { d.FailNext(CallKind::Present, Result::InvalidCall); },
            [](NullDevice& d) { return d.Present(0); }, Result::InvalidCall},
        {"failed read", [](NullDevice& d) { d.FailNext(CallKind::ReadTexture, Result::Failed); },
            [](NullDevice& d) {
                uint32_t pixel = 0;
                // The null texture reads the back buffer, so this case needs no texture of its
                // own.
                return d.ReadTexture({}, {0, 0, 1, 1}, &pixel, 4);
            },
            Result::Failed},
    };
    for (const FailureCase& test : cases) {
        // A new device for each case keeps a loss or an unused failure from reaching the next one.
        NullDevice device(Driver::Software);
        const int before = device.LiveObjects();
        test.inject(device);
        EXPECT_EQ(test.call(device), test.expected) << test.name;
        // Catches an object that was stored even though its handle was not given out.
        EXPECT_EQ(device.LiveObjects(), before) << test.name;
    }
}

TEST(NullDevice, AFailedMapAnswersNull)
{
    NullDevice device(Driver::Hardware);
    BufferId buffer;
    ASSERT_EQ(device.CreateBuffer({64, BufferUsage::Dynamic}, &buffer), Result::Ok);
    device.FailNext(CallKind::MapBuffer);
    EXPECT_EQ(device.MapBuffer(buffer, MapMode::Discard, 0, 64), nullptr);
    // The failure is used up by the first map. That map also must not have marked the buffer as
    // mapped, or this one would be refused.
    EXPECT_NE(device.MapBuffer(buffer, MapMode::Discard, 0, 64), nullptr);
}

TEST(NullDevice, ClearsFillTheTargetAndDrawsAreRecorded)
{
    // Two pixels of 4 bytes, so each expected list below holds 8 values and shows that the fill
    // reaches the second pixel.
    NullDevice device(Driver::Hardware, 2, 1);
    // Mixed channels, and the one-value clears, each over what the clear before left.
    const struct {
        float colour[4];
        std::vector<uint8_t> pixels;
    } clears[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, {255, 128, 0, 255, 255, 128, 0, 255}},
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {{1.0f, 1.0f, 1.0f, 1.0f}, {255, 255, 255, 255, 255, 255, 255, 255}},
        {{0.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 0, 255, 0, 0, 0, 255}},
    };
    for (const auto& clear : clears) {
        // The null handle clears the back buffer. 0.5 * 255 is 127.5 and rounds to 128, and the
        // last colour has unequal channels, so it takes the pixel-by-pixel way over bytes that
        // were all 255.
        device.ClearColour({}, clear.colour);
        EXPECT_EQ(*device.TexturePixels({}), clear.pixels);
    }
    device.Draw(Topology::TriangleStrip, 4, 2);
    // The values are the topology's number, the vertex count and the first vertex.
    EXPECT_EQ(device.CallsOf(CallKind::Draw).at(0).values, (std::vector<int64_t>{5, 4, 2}));
}

TEST(NullDevice, TheWindowSystemRefusesDriversItWasToldTo)
{
    NullWindowSystem system;
    OpenWindowResult opened = system.OpenWindow({.caption = "device", .clientSize = {320, 200}});
    ASSERT_NE(opened.window, nullptr);
    system.RefuseDriver(Driver::Hardware);
    // The refusal holds for the named driver alone: the same window gets a software device right
    // after.
    EXPECT_EQ(system.CreateDevice(*opened.window, Driver::Hardware).device, nullptr);
    CreateDeviceResult made = system.CreateDevice(*opened.window, Driver::Software);
    ASSERT_NE(made.device, nullptr);
    // LastDevice must be the very object handed out, since tests use it to look into a device that
    // other code owns.
    EXPECT_EQ(made.device.get(), system.LastDevice());
    EXPECT_EQ(made.device->DriverKind(), Driver::Software);
    // The back buffer takes the window's client size: 320 x 200 pixels of 4 bytes are 256000
    // bytes.
    EXPECT_EQ(system.LastDevice()->TexturePixels({})->size(), 320u * 200u * 4u);
}

}  // namespace
}  // namespace platform::gpu
