// Texture objects, device records, the target stack and read-backs on the null device.

#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Services/ObjectServices.h"

using platform::gpu::CallKind;

namespace {

// The texture is taken to hold 4 bytes a pixel in rows of exactly width pixels, with no bounds
// check. In a 512 wide texture, (300, 200) is read at byte (200 * 512 + 300) * 4 = 410800.
uint32_t PixelAt(const TextureObject* texture, int x, int y)
{
    uint32_t pixel;
    std::memcpy(&pixel, texture->pixels + (static_cast<size_t>(y) * texture->width + x) * 4, 4);
    return pixel;
}

// A source whose pixel (x, y) is x + 1000 * y.
std::vector<uint32_t> Numbered(int width, int height)
{
    // No two pixels share a value while the width is at most 1000, so a wrong value also tells
    // which pixel was taken: 199299 can only come from (299, 199).
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = static_cast<uint32_t>(x + 1000 * y);
    return pixels;
}

TEST_F(NullGraphicsTest, ACopySmallerThanTheTextureRepeatsItsEdgesOnce)
{
    TextureObject* texture = Graphics::CreateTexture(512, 256, 0, 0, SURFACE_FORMAT_RGBA8);
    // The filler marks what the copy left alone. It can't be mistaken for a source pixel, whose
    // largest value here is 199299.
    std::memset(texture->pixels, 0xEE, 512 * 256 * 4);
    const std::vector<uint32_t> source = Numbered(300, 200);
    ASSERT_TRUE(Graphics::CopySurface(texture, 300, 200, source.data(), 300 * 200 * 4, SURFACE_FORMAT_RGBA8));
    EXPECT_EQ(PixelAt(texture, 299, 199), 299u + 199000u);
    EXPECT_EQ(PixelAt(texture, 300, 0), 299u) << "the last column once more";
    EXPECT_EQ(PixelAt(texture, 300, 150), 299u + 150000u);
    EXPECT_EQ(PixelAt(texture, 17, 200), 17u + 199000u) << "the last row once more";
    EXPECT_EQ(PixelAt(texture, 300, 200), 299u + 199000u) << "the last pixel diagonally";
    // Two columns or two rows past the source the filler is still there, so the edge is repeated
    // exactly once, on the diagonal too.
    EXPECT_EQ(PixelAt(texture, 301, 0), 0xEEEEEEEEu);
    EXPECT_EQ(PixelAt(texture, 0, 201), 0xEEEEEEEEu);
    EXPECT_EQ(PixelAt(texture, 301, 200), 0xEEEEEEEEu);
    Graphics::FreeTexture(texture);
}

TEST_F(NullGraphicsTest, CopiesOfTheWrongFormatOrTooFewBytesAreRefused)
{
    TextureObject* texture = Graphics::CreateTexture(4, 4, 0, 0, SURFACE_FORMAT_RGBA8);
    const std::vector<uint32_t> source = Numbered(4, 4);
    // The byte count is right here, so that only the format can be the reason for the refusal.
    EXPECT_FALSE(Graphics::CopySurface(texture, 4, 4, source.data(), 4 * 4 * 4, 12));
    EXPECT_TRUE(Logged("Graphics::CopySurface - source buffer does not match format of destination texture\n"));
    // One byte short of the 64 that 4 x 4 pixels need.
    EXPECT_FALSE(Graphics::CopySurface(texture, 4, 4, source.data(), 4 * 4 * 4 - 1, SURFACE_FORMAT_RGBA8));
    EXPECT_TRUE(Logged("Graphics::CopySurface - source buffer does not have enough data for specified width/height\n"));
    // With a width of -4 the bytes needed work out as -64, which a plain comparison with the 64
    // given would let through. The size itself has to be refused.
    EXPECT_FALSE(Graphics::CopySurface(texture, -4, 4, source.data(), 64, SURFACE_FORMAT_RGBA8));
    Graphics::FreeTexture(texture);
}

TEST_F(NullGraphicsTest, MipLevelsHalveDownToOneTexelOrToTheLimit)
{
    struct Case {
        int mipLimit;
        int levels;
    };
    // The longer side sets the full count: 256, 128 and so on down to 1 are nine levels, while the
    // side of 64 reaches 1 at the seventh and stays there. A limit of 3 counts the halvings, which
    // with the full size makes four levels.
    for (const Case test : {Case{0, 9}, Case{3, 4}}) {
        // Both cases count uploads on the same device, so the calls of the case before must go
        // first.
        device->ClearCalls();
        TextureObject* texture = Graphics::CreateTexture(256, 64, test.mipLimit, 0, SURFACE_FORMAT_RGBA8);
        // Averaging equal texels gives the same texel again. Whatever size the last level has,
        // each of its bytes must then be 0x80.
        std::memset(texture->pixels, 0x80, 256 * 64 * 4);
        Graphics::EnsureDeviceTexture(texture, false, 1);
        ASSERT_NE(texture->device, nullptr);
        EXPECT_EQ(texture->device->description.mipLevels, test.levels);
        EXPECT_EQ(device->CallsOf(CallKind::UpdateTexture).size(), static_cast<size_t>(test.levels));
        const std::vector<platform::gpu::Call> uploads = device->CallsOf(CallKind::UpdateTexture);
        EXPECT_EQ(uploads.back().bytes, std::vector<uint8_t>(uploads.back().bytes.size(), 0x80));
        // The last argument now asks for no mip levels. The record made above has several, so it
        // can't be kept.
        Graphics::EnsureDeviceTexture(texture, false, 0);
        EXPECT_EQ(texture->device->description.mipLevels, 1) << "a record of the wrong kind is made again";
        Graphics::FreeTexture(texture);
    }
}

TEST_F(NullGraphicsTest, TheNinthTargetLevelIsRefused)
{
    const int start = Graphics::CurrentTargetLevel();
    int pushed = 0;
    // The loop ends at the first refusal, so pushed counts only the levels really entered.
    while (Graphics::PushTargetLevel())
        ++pushed;
    // Levels count from zero, which makes TARGET_LEVELS - 1 the highest that can be reached.
    EXPECT_EQ(start + pushed, TARGET_LEVELS - 1);
    EXPECT_FALSE(Graphics::PushTargetLevel());
    // Only the successful pushes are popped. Had a refused push raised the level as well, the
    // level would not come back to start.
    for (int pop = 0; pop < pushed; ++pop)
        Graphics::PopTargetLevel();
    EXPECT_EQ(Graphics::CurrentTargetLevel(), start);
}

// A script sizes the window at once; the display change settles frames later. The frames between are
// drawn at the window's new size, so their back buffer must have it, or they are shown cut and stretched.
TEST_F(NullGraphicsTest, TheBackBufferTakesTheWindowsNewSizeBeforeTheDisplayChangeSettles)
{
    // The window's new size as applying it records it, while the back buffer is as the display made it.
    DisplayState& display = Display_State();
    // Only the record changes here; no window is resized. The sizes differ from the back buffer's,
    // and that is what the fit reacts to.
    display.windowWidth = WIDTH / 2;
    display.windowHeight = HEIGHT / 4;
    Graphics::FitBackBufferToWindow();
    const TextureObject* back = Graphics::BackBufferTexture();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, WIDTH / 2);
    EXPECT_EQ(back->height, HEIGHT / 4);
    // The target slot must follow to the new texture, or the rest of the frame would go into the
    // replaced one.
    EXPECT_EQ(Graphics::TargetAt(Graphics::CurrentTargetLevel(), 0), back) << "the open frame draws into it";
    Graphics::FitBackBufferToWindow();
    EXPECT_EQ(Graphics::BackBufferTexture(), back) << "made again only when the sizes differ";
    // The test changed the shared display record itself, so it puts the old size back before the
    // fixture goes on.
    display.windowWidth = WIDTH;
    display.windowHeight = HEIGHT;
}

TEST_F(NullGraphicsTest, ATargetCannotBeSampledOrFreedWhileItIsDrawnInto)
{
    TextureObject* surface = Graphics::CreateTexture(32, 32, 0, CREATE_TEXTURE_RENDER_TARGET, SURFACE_FORMAT_RGBA8);
    ASSERT_TRUE(Graphics::PushTargetLevel());
    Graphics::SetTarget(0, surface);
    Graphics::SetTexture(1, surface);
    EXPECT_TRUE(Logged("Trying to set texture that is also bound as depth buffer - bailing...\n"));
    EXPECT_EQ(Graphics::BoundTexture(1), nullptr);
    // The surface moves to slot 1 before slot 0 is emptied, so that the next refusal can only come
    // from slot 1.
    Graphics::SetTarget(1, surface);
    Graphics::SetTarget(0, nullptr);
    Graphics::SetTexture(1, surface);
    EXPECT_TRUE(Logged("Trying to set texture that is also bound as surface - bailing...\n"));
    // Popping takes the level's targets away, and the very call refused twice above now binds the
    // surface.
    Graphics::PopTargetLevel();
    Graphics::SetTexture(1, surface);
    EXPECT_EQ(Graphics::BoundTexture(1), surface);
    // The surface is still bound at stage 1 here. Freeing it must empty the stage, which would
    // otherwise point at a freed object.
    Graphics::FreeTexture(surface);
    EXPECT_EQ(Graphics::BoundTexture(1), nullptr);
}

TEST_F(NullGraphicsTest, ReadBacksAreClippedToTheTextureAndZeroElsewhere)
{
    TextureObject* texture = Graphics::CreateTexture(10, 10, 0, 0, SURFACE_FORMAT_RGBA8);
    const std::vector<uint32_t> source = Numbered(10, 10);
    std::memcpy(texture->pixels, source.data(), 400);
    // The block belongs to the caller, who gives it back through MemoryManager_Free. An empty
    // vector stands for a null result, so a refused read differs from one full of zeros.
    const auto read = [texture](int x, int y) {
        uint8_t* block = Graphics::ReadPixels(texture, x, y, 4, 4);
        std::vector<uint32_t> pixels;
        if (block != nullptr) {
            pixels.resize(16);
            std::memcpy(pixels.data(), block, 64);
            MemoryManager_Free(block);
        }
        return pixels;
    };
    // Texture pixel (0, 0) lands at column 2, row 2 of the block, which is index 10. The 0 there
    // is a real pixel; 1, 1000 and 1001 follow at 11, 14 and 15.
    EXPECT_EQ(read(-2, -2), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1000, 1001}));
    // Only the 2 x 2 corner from (8, 8) to (9, 9) overlaps, and it fills the block's top left.
    EXPECT_EQ(read(8, 8), (std::vector<uint32_t>{8008, 8009, 0, 0, 9008, 9009, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Column 10 is the first one outside, so nothing overlaps and there is no block at all, rather
    // than one of zeros.
    EXPECT_TRUE(read(10, 0).empty());
    // 2^20 * 2^20 * 4 is 2^42 bytes, which doesn't fit 32 bits: a size worked out in int would
    // wrap.
    EXPECT_EQ(Graphics::ReadPixels(texture, 0, 0, 1 << 20, 1 << 20), nullptr) << "too large to allocate";
    EXPECT_EQ(Graphics::ReadPixels(texture, 0, 0, -1, 4), nullptr);
    Graphics::FreeTexture(texture);
}

TEST_F(NullGraphicsTest, WritesChangeOnlyTheClippedRectangle)
{
    TextureObject* texture = Graphics::CreateTexture(10, 10, 0, 0, SURFACE_FORMAT_RGBA8);
    std::memset(texture->pixels, 0, 400);
    const std::vector<uint32_t> block(16, 0xFFFFFFFFu);
    // Covers columns 3 to 6 and rows 2 to 5, all inside the texture.
    Graphics::WritePixels(block.data(), 64, texture, 3, 2, 4, 4);
    // Clipped on two sides: columns 8 and 9 and rows 0 to 2 are left.
    Graphics::WritePixels(block.data(), 64, texture, 8, -1, 4, 4);
    // One byte too few for 4 x 4 pixels. The rectangle itself would fit, so a zero at (0, 0) shows
    // that the whole write was refused.
    Graphics::WritePixels(block.data(), 63, texture, 0, 0, 4, 4);
    // The bytes are read from the device and not from texture->pixels, so the check covers what
    // was really uploaded.
    const std::vector<uint8_t>* pixels = device->TexturePixels(texture->device->texture);
    ASSERT_NE(pixels, nullptr);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool written = (x >= 3 && x <= 6 && y >= 2 && y <= 5) || (x >= 8 && y <= 2);
            // Only the first byte of each pixel is compared; the block is 0xFF throughout and the
            // texture started as zeros.
            EXPECT_EQ((*pixels)[(y * 10 + x) * 4], written ? 0xFF : 0) << x << "," << y;
        }
    Graphics::FreeTexture(texture);
}

TEST_F(NullGraphicsTest, SurfaceFormatsWithoutADeviceComeFromTheFixedList)
{
    // Format 11 is asked for with the flag down and again with it up. The two answers differ, so
    // they can't come from the same source.
    Graphics_Display().deviceReady = false;
    EXPECT_FALSE(Graphics::IsSurfaceFormatSupported(11));
    EXPECT_TRUE(Graphics::IsSurfaceFormatSupported(14));
    EXPECT_FALSE(Graphics::IsSurfaceFormatSupported(7));
    Graphics_Display().deviceReady = true;
    EXPECT_TRUE(Graphics::IsSurfaceFormatSupported(11));
    EXPECT_FALSE(Graphics::IsSurfaceFormatSupported(3));
}

TEST_F(NullGraphicsTest, ALostDeviceIsReportedOnceAndRebuilt)
{
    int shown = 0;
    // A lambda without captures can't reach the local shown, but it can reach a static pointer,
    // which is aimed at shown on each run.
    static int* counter = nullptr;
    counter = &shown;
    const auto previous = g_ObjectServices.showMessage;
    g_ObjectServices.showMessage = [](const char*) { ++*counter; };
    TextureObject* texture = Graphics::CreateTexture(4, 4, 0, 0, SURFACE_FORMAT_RGBA8);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The failure is armed again for each attempt, since it holds for the next such call only.
        device->FailNext(CallKind::CreateTexture, platform::gpu::Result::OutOfMemory);
        Graphics::SetTexture(0, texture);
        EXPECT_EQ(Graphics::BoundTexture(0), nullptr) << "a texture that could not be made is not bound";
    }
    EXPECT_EQ(shown, 1) << "the same failing call is reported once";

    device->Lose(platform::gpu::Result::DeviceRemoved);
    // The loss is noticed when the frame ends, and the device is replaced there, before the next
    // frame starts.
    End_Frame(true);
    EXPECT_EQ(system.LastDevice()->Status(), platform::gpu::Result::Ok) << "a new device replaced the lost one";
    EXPECT_TRUE(Start_Frame());
    // Both earlier tries to make this texture on the device failed. Drawing with it now shows that
    // neither they nor the loss left it unusable.
    ASSERT_NE(Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, texture, VERTEX_FORMAT_TEXTURED, 3), nullptr);
    Graphics::FlushBatch();
    EXPECT_EQ(system.LastDevice()->CallsOf(CallKind::Draw).size(), 1u);
    // The handler writes through counter into shown, so it must be taken out before shown goes out
    // of scope.
    g_ObjectServices.showMessage = previous;
    Graphics::FreeTexture(texture);
}

}  // namespace
