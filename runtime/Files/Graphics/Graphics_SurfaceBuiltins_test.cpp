// The surface built-ins and the buffer's surface transfers on the null device, which keeps the pixels
// that are uploaded and reads them back.

#include "Files/Graphics/Graphics_SurfaceBuiltins.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Graphics_API/Graphics_SurfaceBuffer.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Services/NetworkServices.h"

namespace {

using namespace builtin_calls;

// The sandbox fixture's areas, set up and taken down by the surface fixture below.
class SaveArea : public SandboxTestAreas {
public:
    using SandboxTestAreas::SetUp;
    using SandboxTestAreas::TearDown;
    // Test leaves TestBody pure virtual; without this empty body the class could not be used as a
    // plain member.
    void TestBody() override { }
    std::string Path(const std::string& name) const { return root + "/save/" + name; }
};

// Joins the surface fixture on the null device with a save area on disk and an empty buffer table,
// so each test starts without buffers from the one before.
class SurfaceBuiltinsTest : public SurfaceFixture<NullGraphicsTest> {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        m_area.SetUp();
        Buffer_FreeAll();
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: buffers first, then the files, and the graphics fixture last.
        Buffer_FreeAll();
        m_area.TearDown();
        SurfaceFixture::TearDown();
    }

    // The default 6 is SURFACE_FORMAT_RGBA8, the format a surface gets when none is passed. Goes
    // through the built-in, so a refusal shows up in Errors().
    static int Create(int width, int height, int format = 6)
    {
        return static_cast<int>(RealOf(Call(F_Surface_Create, {width, height, format})));
    }

    // A buffer of the bytes 0, 1, 2, ... (mod 251, so rows differ), fixed size.
    static int Pattern(int size)
    {
        // With a plain byte wrap at 256, rows of 512 bytes would all look alike; mod 251 makes the
        // second such row start at 10, so a shifted row is noticed.
        const int id = Buffer_Create(size, buffer_fixed, 1);
        for (int i = 0; i < size; ++i)
            Buffer_Get(id)->data[i] = static_cast<uint8_t>(i % 251);
        return id;
    }

    // Width and height from a PNG file's header; -1, -1 when there is no file.
    std::pair<int, int> PngSize(const std::string& name) const
    {
        std::ifstream file(m_area.Path(name), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // A PNG starts with an 8-byte signature, then the header chunk's length and type of 4
        // bytes each, so width sits at 16 and height at 20 and 24 bytes are the least needed. A
        // missing file reads as empty and ends here too.
        if (bytes.size() < 24)
            return {-1, -1};
        // PNG numbers are big-endian. The casts to uint8_t stop bytes above 127 from being
        // sign-extended.
        auto big = [&](size_t at) {
            return (static_cast<uint8_t>(bytes[at]) << 24) | (static_cast<uint8_t>(bytes[at + 1]) << 16)
                | (static_cast<uint8_t>(bytes[at + 2]) << 8) | static_cast<uint8_t>(bytes[at + 3]);
        };
        return {big(16), big(20)};
    }

    SaveArea m_area;
};

TEST_F(SurfaceBuiltinsTest, CreateChecksSizeAndFormatAndAnswersMinusOneWhenItFails)
{
    // Refused arguments answer 0 with an error, unlike the creation further down that passes the
    // checks and then fails with -1.
    EXPECT_EQ(RealOf(Call(F_Surface_Create, {0, 10})), 0);
    EXPECT_EQ(RealOf(Call(F_Surface_Create, {10, 10, 7})), 0);
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{
            "Can't create a surface with either a width or height with a value less than or equal to zero",
            "Surface can't be created with format 7\n"}));
    const int id = static_cast<int>(RealOf(Call(F_Surface_Create, {10, 10})));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(RealOf(Call(F_Surface_Get_Format, {id})), 6);
    // Surface 0 exists: a failed creation must not answer an id that could be taken for it.
    EXPECT_EQ(RealOf(Call(F_Surface_Create, {Graphics_Display().maxTextureSize + 1, 10})), -1);
    EXPECT_EQ(RealOf(Call(F_Surface_Create_Ext, {Text("x"), 1, 1})), -1);
    EXPECT_EQ(Errors().back(), "surface_create_ext() not supported");
}

TEST_F(SurfaceBuiltinsTest, FreeIgnoresNegativeIdsAndKeepsATarget)
{
    const int id = Create(8, 8);
    Call(F_Surface_Free, {-1});
    EXPECT_TRUE(Errors().empty());
    // While the surface is the target, freeing raises an error and leaves it alive; after the
    // reset the same call succeeds.
    ASSERT_EQ(RealOf(Call(F_Surface_Set_Target, {id})), 1);
    Call(F_Surface_Free, {id});
    EXPECT_EQ(Errors(),
        std::vector<std::string>{"Surface in use via surface_set_target(). It can not be freed until "
                                 "it has been removed from the surface stack."});
    EXPECT_EQ(RealOf(Call(F_Surface_Exists, {id})), 1);
    EXPECT_EQ(RealOf(Call(F_Surface_Reset_Target)), 1);
    Call(F_Surface_Free, {id});
    EXPECT_EQ(RealOf(Call(F_Surface_Exists, {id})), 0);
}

TEST_F(SurfaceBuiltinsTest, ResizeChecksItsSidesAndWaitsForTheApplicationSurface)
{
    const int id = Create(8, 8);
    // One past the limit of 8192. The result stays undefined because the built-in returns before
    // setting it.
    EXPECT_TRUE(IsUndefined(Call(F_Surface_Resize, {id, 8193, 10})));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Invalid surface dimensions"});
    EXPECT_EQ(RealOf(Call(F_Surface_Resize, {id, 32, 16})), 1);
    EXPECT_EQ(RealOf(Call(F_Surface_Get_Width, {id})), 32);
    Call(F_Surface_Resize, {99, 4, 4});
    EXPECT_EQ(Errors().back(), "Surface does not exist");

    // From here on the same id takes the deferred path: the call answers 1, yet the width is still
    // 32 from the earlier resize.
    GR_Surface_Set_Application_Id(id);
    EXPECT_EQ(RealOf(Call(F_Surface_Resize, {id, 64, 48})), 1);
    EXPECT_EQ(RealOf(Call(F_Surface_Get_Width, {id})), 32);
    int width = 0, height = 0;
    // The recorded size can be taken once; the second attempt finds nothing waiting.
    ASSERT_TRUE(GR_Surface_Take_Application_Size(&width, &height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    EXPECT_FALSE(GR_Surface_Take_Application_Size(&width, &height));
}

// The debugger's log hears of every surface made, resized and freed; a refused change is not noted.
TEST_F(SurfaceBuiltinsTest, MadeResizedAndFreedSurfacesAreNotedForTheDebugger)
{
    // Static because the lambda below captures nothing and could not reach a local otherwise. A
    // static outlives the test, so it is cleared in case the test is repeated.
    static std::vector<std::string> notes;
    notes.clear();
    const NetworkServices saved = g_NetworkServices;
    g_NetworkServices.debuggerGameNote
        = [](int kind, const char* text) { notes.push_back(std::to_string(kind) + " " + text); };
    const int id = Create(8, 8);
    // Too wide, so refused and absent from the expected notes, as is the free of -1 below.
    Call(F_Surface_Resize, {id, 8193, 10});
    Call(F_Surface_Resize, {id, 32, 16});
    Call(F_Surface_Free, {-1});
    Call(F_Surface_Free, {id});
    // Put back before the check, so later tests never call the lambda, whatever the outcome.
    g_NetworkServices = saved;
    EXPECT_EQ(notes,
        (std::vector<std::string>{
            "4 Create 8x8 surface (id 0)", "4 Resize surface to 32x16 (id 0)", "4 Free surface (id 0)"}));
}

// 128 x 128 pixels of 4 bytes make 65536 bytes. The target starts empty and has to grow; its size
// may exceed that, but its position must land exactly there.
TEST_F(SurfaceBuiltinsTest, APageGoesToTheSurfaceAndBackByteForByte)
{
    const int surface = Create(128, 128);
    const int source = Pattern(128 * 128 * 4);
    Call(F_BUFFER_Set_Surface, {source, surface, 0});
    const int target = Buffer_Create(0, buffer_grow, 1);
    Call(F_BUFFER_Get_Surface, {target, surface, 0});
    const IBuffer* read = Buffer_Get(target);
    ASSERT_GE(read->size, 65536);
    EXPECT_EQ(read->position, 65536);
    EXPECT_EQ(std::memcmp(read->data, Buffer_Get(source)->data, 65536), 0);
    EXPECT_TRUE(Errors().empty());
}

// The surface needs 4 x 4 x 4 = 64 bytes, but offset 1 leaves only 63 of the buffer's 64. The
// upload is dropped as a whole and without an error, so the surface keeps the first pattern.
TEST_F(SurfaceBuiltinsTest, ABufferOneByteShortWritesNothing)
{
    const int surface = Create(4, 4);
    const int full = Pattern(64);
    Call(F_BUFFER_Set_Surface, {full, surface, 0});
    const int shortBuffer = Buffer_Create(64, buffer_fixed, 1);
    std::memset(Buffer_Get(shortBuffer)->data, 0xEE, 64);
    Call(F_BUFFER_Set_Surface, {shortBuffer, surface, 1});
    EXPECT_TRUE(Errors().empty());
    const int back = Buffer_Create(64, buffer_fixed, 1);
    Call(F_BUFFER_Get_Surface, {back, surface, 0});
    EXPECT_EQ(std::memcmp(Buffer_Get(back)->data, Buffer_Get(full)->data, 64), 0);
}

TEST_F(SurfaceBuiltinsTest, ARectangleOfABufferedImageGoesUpAloneAndTheRestKeepsItsPixels)
{
    const int surface = Create(8, 8);
    const int before = Pattern(256);
    Call(F_BUFFER_Set_Surface, {before, surface, 0});
    const int after = Buffer_Create(256, buffer_fixed, 1);
    std::memset(Buffer_Get(after)->data, 0xEE, 256);
    // A rectangle inside, one that leaves the surface up and right, and one the buffer is too short for.
    Buffer_SetSurfaceRect(Buffer_Get(after), surface, 0, 2, 3, 3, 2);
    // Spans x 6 to 10 and y -1 to 0, of which only x 6 and 7 in row 0 lie on the surface.
    Buffer_SetSurfaceRect(Buffer_Get(after), surface, 0, 6, -1, 5, 2);
    // The image starts at byte 4, so its last row would end at byte 260 of a 256-byte buffer;
    // nothing is written.
    Buffer_SetSurfaceRect(Buffer_Get(after), surface, 4, 0, 6, 8, 2);
    const int back = Buffer_Create(256, buffer_fixed, 1);
    Call(F_BUFFER_Get_Surface, {back, surface, 0});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool written = (x >= 2 && x < 5 && y >= 3 && y < 5) || (x >= 6 && y == 0);
            // Compares the first byte of each pixel. The pattern holds 0xEE (238) only at byte
            // 238, which starts no pixel, so old and new pixels cannot be confused.
            const int at = (y * 8 + x) * 4;
            EXPECT_EQ(Buffer_Get(back)->data[at], written ? 0xEE : Buffer_Get(before)->data[at]) << x << "," << y;
        }
    }
    EXPECT_TRUE(Errors().empty());
}

// Each call has one missing part, first the buffer and then the surface, and each raises one error
// naming the id.
TEST_F(SurfaceBuiltinsTest, TransfersNameAMissingBufferOrSurface)
{
    const int surface = Create(4, 4);
    const int buffer = Buffer_Create(64, buffer_fixed, 1);
    Call(F_BUFFER_Get_Surface, {77, surface, 0});
    Call(F_BUFFER_Set_Surface, {buffer, 9, 0});
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Illegal Buffer Index 77", "surface does not exist 9"}));
}

// The four bytes read as a little-endian number give 0x80332211, alpha on top, which the plain
// variant masks to 0x332211. A point outside answers 0 without an error, so the only error comes
// from surface 8, which does not exist.
TEST_F(SurfaceBuiltinsTest, GetPixelDropsTheAlphaAndAnswersZeroOutside)
{
    const int surface = Create(2, 2);
    const int pixels = Buffer_Create(16, buffer_fixed, 1);
    const uint8_t abgr[4] = {0x11, 0x22, 0x33, 0x80};  // red, green, blue, alpha
    for (int i = 0; i < 4; ++i)
        std::memcpy(Buffer_Get(pixels)->data + i * 4, abgr, 4);
    Call(F_BUFFER_Set_Surface, {pixels, surface, 0});
    EXPECT_EQ(RealOf(Call(F_Surface_GetPixel, {surface, 1, 1})), 0x332211);
    EXPECT_EQ(RealOf(Call(F_Surface_GetPixel_Ext, {surface, 1, 1})), 0x80332211u);
    EXPECT_EQ(RealOf(Call(F_Surface_GetPixel, {surface, 5, 0})), 0);
    Call(F_Surface_GetPixel, {8, 0, 0});
    EXPECT_EQ(Errors(), std::vector<std::string>{"Trying to use non-existing surface."});
}

TEST_F(SurfaceBuiltinsTest, SavingNeedsAnRgbaSurface)
{
    const int rgba = Create(6, 5);
    Call(F_Surface_Save, {rgba, Text("whole.png")});
    EXPECT_EQ(PngSize("whole.png"), std::make_pair(6, 5));
    // Columns 4 to 7 of a surface 6 wide: the file keeps the requested 4 x 2 although two columns
    // lie outside.
    Call(F_Surface_Save_Part, {rgba, Text("part.png"), 4, 0, 4, 2});
    EXPECT_EQ(PngSize("part.png"), std::make_pair(4, 2));
    // Wholly outside, so there are no pixels to read and no file appears.
    Call(F_Surface_Save_Part, {rgba, Text("outside.png"), 10, 10, 4, 2});
    EXPECT_EQ(PngSize("outside.png"), std::make_pair(-1, -1));

    // Format 12 is fine for creating a surface but not for saving it, so the error comes from the
    // save and no file is left.
    const int single = Create(4, 4, 12);
    Call(F_Surface_Save, {single, Text("r8.png")});
    EXPECT_EQ(Errors(),
        std::vector<std::string>{"F_SurfaceSave: surface format is surface_r8unorm but must be surface_rgba8unorm"});
    EXPECT_EQ(PngSize("r8.png"), std::make_pair(-1, -1));
}

// Clipping shows in the file's size: 10 columns lost on the left leave 90, and a corner 5 and 4
// pixels from the far edges leaves 5 x 4. Starting at x = WIDTH leaves no width, so no file is
// made.
TEST_F(SurfaceBuiltinsTest, ScreenSavePartClipsToTheWindow)
{
    Call(F_Screen_Save_Part, {Text("part.png"), -10, 0, 100, 50});
    EXPECT_EQ(PngSize("part.png"), std::make_pair(90, 50));
    Call(F_Screen_Save_Part, {Text("edge.png"), WIDTH - 5, HEIGHT - 4, 100, 50});
    EXPECT_EQ(PngSize("edge.png"), std::make_pair(5, 4));
    Call(F_Screen_Save_Part, {Text("none.png"), WIDTH, 0, 10, 10});
    EXPECT_EQ(PngSize("none.png"), std::make_pair(-1, -1));
}

TEST_F(SurfaceBuiltinsTest, AScreenshotHalfOutsideIsTransparentBlackThere)
{
    const int surface = Create(4, 4);
    const int white = Buffer_Create(64, buffer_fixed, 1);
    std::memset(Buffer_Get(white)->data, 0xFF, 64);
    Call(F_BUFFER_Set_Surface, {white, surface, 0});
    // Asks for x 2 to 5 of a surface 4 wide: two white pixels, then two outside that come back as
    // zeros, alpha included. The caller owns the returned pixels and frees them below.
    uint8_t* shot = GR_Surface_Screenshot_Part(surface, 2, 0, 4, 1);
    ASSERT_NE(shot, nullptr);
    const uint8_t expected[16] = {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(shot, expected, 16), 0);
    MemoryManager_Free(shot);
    EXPECT_TRUE(Logged("Trying to grab data from outside surface bounds: x = 2, y = 0, w = 4, h = 1\n"));
}

TEST_F(SurfaceBuiltinsTest, TargetsAndDepthSwitchThroughTheBuiltins)
{
    const int id = Create(8, 8);
    // Binds the surface to index 1 only. The plain target therefore still reads -1, and the reset
    // answers 0.
    EXPECT_EQ(RealOf(Call(F_Surface_Set_Target_Ext, {1, id})), 1);
    EXPECT_EQ(RealOf(Call(F_Surface_Get_Target_Ext, {1})), id);
    EXPECT_EQ(RealOf(Call(F_Surface_Get_Target_Ext, {4})), -1);
    EXPECT_EQ(RealOf(Call(F_Surface_Get_Target)), -1);
    EXPECT_EQ(RealOf(Call(F_Surface_Reset_Target)), 0);
    EXPECT_EQ(RealOf(Call(F_Surface_Get_Depth_Disable)), 0);
    Call(F_Surface_Depth_Disable, {true});
    EXPECT_EQ(RealOf(Call(F_Surface_Get_Depth_Disable)), 1);
    EXPECT_EQ(RealOf(Call(F_Surface_Format_Is_Supported, {7})), 0);
}

}  // namespace
