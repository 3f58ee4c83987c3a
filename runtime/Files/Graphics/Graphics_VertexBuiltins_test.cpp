// Vertex formats and vertex buffers through their built-ins, on the null device.

#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Graphics/Graphics_VertexBuiltins.h"

#include <cstring>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/Function_Registry.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_VertexBuffer.h"
#include "Files/Graphics_API/Graphics_VertexFormat.h"
#include "Files/Support/Support_Various.h"
#include "Files/Value/Error.h"

namespace {

using platform::gpu::CallKind;

// Runs the vertex built-ins by name on the null device, as a script would. Raised errors are
// collected in Errors() instead of being handled, so a test can go on after a failing call and
// compare the whole list at the end. Formats, vertex buffers, the release mode and the error
// reporter outlive a test, so SetUp and TearDown put them back.
class VertexTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        // The registry lasts longer than one test, so the built-ins are registered only when a
        // lookup does not find them.
        if (Function_FindBuiltin("vertex_format_begin") < 0)
            Vertex_InitFunctions();
        // The reporter needs no captured fixture because Errors() is static. It only records the
        // text, so a built-in that raises an error carries on into its own return path.
        m_previousReporter = Error_SetReporter([](const char* text) { Errors().push_back(text); });
        Errors().clear();
        // Tests compare exact format ids, so no format of an earlier test may remain.
        VertexFormat_FreeAll();
    }

    void TearDown() override
    {
        // Release mode is shared by the whole runner. A test that left early with it on would make
        // the next one use the unchecked writers.
        Runner_SetReleaseMode(false);
        // Done before the base fixture is torn down, since a frozen buffer may still hold a device
        // buffer.
        VertexBuffer_FreeAll();
        VertexFormat_FreeAll();
        Error_SetReporter(m_previousReporter);
        NullGraphicsTest::TearDown();
    }

    static std::vector<std::string>& Errors()
    {
        static std::vector<std::string> errors;
        return errors;
    }

    static RValue Run(const char* name, std::vector<RValue> args = {})
    {
        // Looks the function up in the registry by its script name, so a misspelt or unregistered
        // name shows up as a failed expectation with that name.
        const BuiltinFunction function = Function_Registered(name).function;
        EXPECT_NE(function, nullptr) << name;
        return builtin_calls::Call(function, std::move(args));
    }

    // A format of the adders named, ended; its id.
    static int Format(std::initializer_list<const char*> adders)
    {
        Run("vertex_format_begin");
        // Adders run without arguments here, so vertex_format_add_custom, which needs a type and a
        // usage, has to go through Run instead. The order of the names is the order of the
        // elements in a vertex.
        for (const char* adder : adders)
            Run(adder);
        return static_cast<int>(Run("vertex_format_end").val);
    }

    // A buffer holding count position-and-colour vertices, ended.
    static int Filled(int format, int count)
    {
        const int buffer = static_cast<int>(Run("vertex_create_buffer").val);
        Run("vertex_begin", {buffer, format});
        // The format must hold a position and a colour, unless count is 0. Vertex i gets x = i and
        // y = 0, which lets a test tell from the copied bytes which vertex it has.
        for (int i = 0; i < count; ++i) {
            Run("vertex_position", {buffer, i, 0});
            Run("vertex_colour", {buffer, 0xFFFFFF, 1});
        }
        Run("vertex_end", {buffer});
        return buffer;
    }

    // Reads four bytes at a byte offset into the block, which must exist and reach that far. With
    // a position and a colour a vertex takes 12 bytes, so the colour of vertex n is at 12 * n + 8.
    static uint32_t Word(int buffer, size_t at)
    {
        uint32_t word = 0;
        std::memcpy(&word, VertexBuffer_Get(buffer)->data.data() + at, 4);
        return word;
    }

private:
    // Whatever reporter was set before the test, put back by TearDown.
    ErrorReporter m_previousReporter = nullptr;
};

TEST_F(VertexTest, FormatsAreNumberedFromTheUserBitAndHoldAtMost32Elements)
{
    // 16777216 is 1 << 24, and the next format gets the number after it.
    EXPECT_EQ(Format({"vertex_format_add_position", "vertex_format_add_colour"}), 16777216);
    EXPECT_EQ(Format({"vertex_format_add_position"}), 16777217);

    Run("vertex_format_begin");
    // The first 32 positions fit and the 33rd is refused with an error. The custom adder after it
    // meets the same limit under its own name, so the list holds two errors.
    for (int i = 0; i < 33; ++i)
        Run("vertex_format_add_position");
    Run("vertex_format_add_custom", {1, 1});
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{
            "vertex_format_add_position(): Too many elements", "vertex_format_add_custom(): Too many elements"}));
    const VertexFormat* full = VertexFormat_Find(static_cast<int>(Run("vertex_format_end").val));
    ASSERT_NE(full, nullptr);
    // Refused elements leave no trace: 32 elements set all 32 bits of the mask, and 32 positions
    // of 8 bytes make a stride of 256.
    EXPECT_EQ(full->elements.size(), 32u);
    EXPECT_EQ(full->elementMask, 0xFFFFFFFFu);
    EXPECT_EQ(full->stride, 256u);
}

TEST_F(VertexTest, TheCustomAdderChecksItsArgumentsAndItsFormat)
{
    struct Case {
        int type, usage;
        const char* error;  // null: added
    };
    // The cases sit on the edges of the accepted values: usage 14 passes and 15 does not, type 6
    // passes and 7 does not. The last case also covers a usage that is stored as another number.
    const Case cases[] = {{1, 14, nullptr}, {1, 15, "vertex_format_add_custom(): illegal usage"},
        {7, 1, "vertex_format_add_custom(): illegal types"}, {6, 5, nullptr}};
    // No format has been begun yet, so even valid arguments are refused.
    Run("vertex_format_add_custom", {1, 1});
    EXPECT_EQ(Errors(), std::vector<std::string>{"vertex_format_add_custom(): haven't started a new format."});
    Run("vertex_format_begin");
    for (const Case& c : cases) {
        Errors().clear();
        Run("vertex_format_add_custom", {c.type, c.usage});
        EXPECT_EQ(Errors(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    }
    const VertexFormat* format = VertexFormat_Find(static_cast<int>(Run("vertex_format_end").val));
    // Two of the four cases were added, the first and the last, so elements[1] comes from the case
    // with usage 5.
    ASSERT_EQ(format->elements.size(), 2u);
    EXPECT_EQ(format->elements[1].usage, static_cast<uint32_t>(USAGE_TEXCOORD));  // usage 5 stored as 4
    // The end above closed the format, so a second end has nothing to close and raises an error.
    Run("vertex_format_end");
    EXPECT_EQ(Errors().back(), "vertex_format_end(): Can't end format, you haven't started one yet.");
}

TEST_F(VertexTest, TheBlockGrowsByHalfAndAStrideWhenTheNextVertexDoesNotFit)
{
    const int format
        = Format({"vertex_format_add_position_3d", "vertex_format_add_colour", "vertex_format_add_texcoord"});
    // A 3D position takes 12 bytes, a colour 4 and a texture coordinate 8.
    ASSERT_EQ(VertexFormat_Find(format)->stride, 24u);
    const int buffer = static_cast<int>(Run("vertex_create_buffer").val);
    EXPECT_EQ(Run("vertex_get_buffer_size", {buffer}).val, 32768.0);
    Run("vertex_begin", {buffer, format});
    // 1365 vertices take 1365 * 24 = 32760 bytes and leave 8 of the 32768 free, so vertex 1366 is
    // the first that does not fit. The block then becomes 32768 + 16384 + 24 = 49176 bytes.
    for (int vertex = 1; vertex <= 1366; ++vertex) {
        Run("vertex_position_3d", {buffer, 1, 2, 3});
        // The size is read right after the position, so the growth has to happen at the first
        // value of the vertex, not when the vertex is complete.
        EXPECT_EQ(Run("vertex_get_buffer_size", {buffer}).val, vertex < 1366 ? 32768.0 : 49176.0) << vertex;
        Run("vertex_argb", {buffer, 0});
        Run("vertex_texcoord", {buffer, 0, 0});
    }
    EXPECT_EQ(Run("vertex_get_number", {buffer}).val, 1366.0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(VertexTest, CheckedWritersFindTheirElementAndReportMisuse)
{
    const int format = Format({"vertex_format_add_position", "vertex_format_add_colour"});
    const int buffer = static_cast<int>(Run("vertex_create_buffer").val);
    // Written before vertex_begin on purpose; this gives the first entry of the error list below.
    Run("vertex_position", {buffer, 1, 2});
    Run("vertex_begin", {buffer, format});
    // Colour first: one warning, and the vertex completes with the position.
    Run("vertex_colour", {buffer, 0x123456, 1.0});
    EXPECT_EQ(GraphicsTestLog(),
        std::vector<std::string>{"warning - vertex_colour - vertex buffer is being filled out "
                                 "of order, should be filled in same order as format "
                                 "declaration\n"});
    Run("vertex_position", {buffer, 1, 2});
    Run("vertex_position", {buffer, 3, 4});
    Run("vertex_colour", {buffer, 0x123456, 0.999});
    EXPECT_EQ(Run("vertex_get_number", {buffer}).val, 2.0);
    // Offset 8 is the colour of the first vertex, which landed in its own place although it was
    // written before the position. Alpha 1.0 becomes 0xFF in the top byte.
    EXPECT_EQ(Word(buffer, 8), 0xFF123456u);
    // Offset 20 is 12 + 8, the colour of the second vertex. Alpha 0.999 * 255 is 254.7, which is
    // cut to 254, or 0xFE, and not rounded up.
    EXPECT_EQ(Word(buffer, 20), 0xFE123456u);
    Run("vertex_colour", {buffer, 0, 0});
    // The third vertex already has its colour, so this one is refused. The normal after it is
    // refused too, as the format has none. Neither spoils the vertex: the next position completes
    // it and the count reaches 3.
    Run("vertex_colour", {buffer, 0, 0});
    Run("vertex_normal", {buffer, 0, 0, 1});
    Run("vertex_position", {buffer, 5, 6});
    EXPECT_EQ(Run("vertex_get_number", {buffer}).val, 3.0);
    // Starts a fourth vertex and leaves it without a colour, so that vertex_end has something to
    // refuse.
    Run("vertex_position", {buffer, 5, 6});
    Run("vertex_end", {buffer});
    // One coordinate where a position needs two.
    Run("vertex_position", {buffer, 5});
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{"VERTEX BUILDER: Must use vertex_begin() before writing to buffer",
            "VERTEX BUILDER: element already written, must write the whole vertex first\n\n",
            "VERTEX BUILDER: Vertex format does not contain selected type.\n\n",
            "Must finish writing vertex before end.", "VERTEX BUILDER: Illegal argument count"}));
}

TEST_F(VertexTest, UncheckedWritersAppendInOrderAndStayInsideTheBlock)
{
    const int format = Format({"vertex_format_add_position", "vertex_format_add_colour"});
    const int buffer = static_cast<int>(Run("vertex_create_buffer_ext", {16}).val);
    // A request for 16 bytes still gives a block of 256, so the 40 vertices of 12 bytes below, 480
    // bytes in all, force the unchecked writers to grow it.
    EXPECT_EQ(Run("vertex_get_buffer_size", {buffer}).val, 256.0);
    Run("vertex_begin", {buffer, format});
    Runner_SetReleaseMode(true);
    for (int i = 0; i < 40; ++i) {
        Run("vertex_float2", {buffer, i, 0});
        // 0xFF00FF00 is above the largest signed 32-bit number, so it is passed as a double to
        // stay positive.
        Run("vertex_argb", {buffer, double(0xFF00FF00u)});
    }
    // Wider values than the format's stride still fit the block.
    Run("vertex_float4", {buffer, 1, 2, 3, 4});
    // No buffer has the id 99. In release mode the call does nothing and raises nothing, which the
    // empty error list at the end confirms.
    Run("vertex_position", {99, 1, 2});
    Runner_SetReleaseMode(false);
    // The four floats above count as one value of a two-element vertex, so they begin vertex 41
    // without completing it and the count stays at 40.
    EXPECT_EQ(Run("vertex_get_number", {buffer}).val, 40.0);
    EXPECT_EQ(Word(buffer, 39 * 12 + 8), 0xFF00FF00u);
    // The 480 bytes of the vertices and the 16 of the four floats must both lie inside the block.
    EXPECT_GE(VertexBuffer_Get(buffer)->data.size(), 40u * 12 + 16);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(VertexTest, VerticesCountedWithoutTheirBytesAreNotDrawn)
{
    const int format = Format({"vertex_format_add_position", "vertex_format_add_colour"});
    const int buffer = static_cast<int>(Run("vertex_create_buffer").val);
    Run("vertex_begin", {buffer, format});
    Runner_SetReleaseMode(true);
    // Two 4-byte values count a 12-byte vertex: 10 vertices, 80 bytes.
    for (int i = 0; i < 20; ++i)
        Run("vertex_float1", {buffer, i});
    Runner_SetReleaseMode(false);
    Run("vertex_end", {buffer});
    // An unchecked writer counts values and not bytes: 20 values in a two-element format make 10
    // vertices.
    EXPECT_EQ(Run("vertex_get_number", {buffer}).val, 10.0);
    device->ClearCalls();
    Run("vertex_submit", {buffer, 1, -1});
    Graphics::FlushBatch();
    // The 80 bytes written hold six whole vertices of 12 bytes, 72 in all, with 8 left over.
    // Primitive type 1 is a point list, so each whole vertex can be drawn and the count shows the
    // limit directly.
    EXPECT_EQ(DrawCounts(), std::vector<int64_t>{6});
    Run("vertex_freeze", {buffer});
    device->ClearCalls();
    Run("vertex_submit", {buffer, 1, -1});
    // The limit holds for the frozen copy as well. No flush is needed this time, because a frozen
    // buffer is drawn at the submit and does not pass through the batch.
    EXPECT_EQ(DrawCounts(), std::vector<int64_t>{6});
}

TEST_F(VertexTest, AFrozenBufferDrawsFromItsDeviceBufferAndSurvivesALostDevice)
{
    const int format = Format({"vertex_format_add_position", "vertex_format_add_colour"});
    const int buffer = Filled(format, 6);
    EXPECT_EQ(Run("vertex_freeze", {buffer}).val, 0.0);
    // Type 6, a triangle fan, is refused for a vertex buffer, while type 4, a triangle list, is
    // accepted further down.
    Run("vertex_submit", {buffer, 6, -1});
    EXPECT_EQ(Errors(), std::vector<std::string>{"vertex_submit: Primitive type error."});
    // Freezing is final for writing: the buffer cannot be begun again.
    Run("vertex_begin", {buffer, format});
    EXPECT_EQ(Errors().back(), "Illegal vertex buffer specified");

    device->ClearCalls();
    Run("vertex_submit", {buffer, 4, -1});
    EXPECT_EQ(DrawCounts(), std::vector<int64_t>{6});
    // The device buffer goes with the device; the kept vertices make it again.
    VertexBuffer_ReleaseDeviceObjects();
    device->ClearCalls();
    Run("vertex_submit", {buffer, 4, -1});
    // One upload at the submit shows that the device buffer was made anew from the vertices still
    // held in memory.
    EXPECT_EQ(device->CallsOf(CallKind::UpdateBuffer).size(), 1u);
    EXPECT_EQ(DrawCounts(), std::vector<int64_t>{6});
}

TEST_F(VertexTest, LargeListsAreDrawnInChunksAndLargeStripsNotAtAll)
{
    const int format = Format({"vertex_format_add_position", "vertex_format_add_colour"});
    const int buffer = Filled(format, 20000);
    device->ClearCalls();
    Run("vertex_submit", {buffer, 4, -1});
    Graphics::FlushBatch();
    // 16383 is 3 * 5461, so the cut falls between two triangles and none is split over two draws.
    // The remaining 20000 - 16383 = 3617 vertices go in the second draw.
    EXPECT_EQ(DrawCounts(), (std::vector<int64_t>{16383, 3617}));
    device->ClearCalls();
    // Neighbouring triangles of a strip share vertices, so it cannot be cut like a list. The whole
    // strip is left out, with a console message in place of a raised error.
    Run("vertex_submit", {buffer, 5, -1});
    Graphics::FlushBatch();
    EXPECT_TRUE(DrawCounts().empty());
    EXPECT_EQ(m_consoles.Output().back(), "vertex_submit()::size exceeds maximum allowable size\n");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(VertexTest, SubmittingChecksTheBufferAndItsFormat)
{
    const int colourless = Format({"vertex_format_add_position"});
    const int format = Format({"vertex_format_add_position", "vertex_format_add_colour"});
    const int empty = static_cast<int>(Run("vertex_create_buffer").val);
    // Filled with no vertices, because writing a colour into this format would raise an error of
    // its own. The submit still complains about the format, so having no vertices does not skip
    // that check.
    const int plain = Filled(colourless, 0);
    const int deleted = Filled(format, 3);
    // Deleted after the buffer was filled: the buffer keeps only the id, which now finds no
    // format.
    Run("vertex_format_delete", {format});
    Run("vertex_submit", {empty, 4, -1});
    Run("vertex_submit", {plain, 4, -1});
    Run("vertex_submit", {deleted, 4, -1});
    Run("vertex_submit", {77, 4, -1});
    Run("vertex_delete_buffer", {77});
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{"vertex_submit: Must finish with vertex_end() before submitting.",
            "vertex_submit: vertex format not supported by fixed function emulation (at a minimum "
            "you need position and colour)",
            "vertex_submit: vertex format invalid", "vertex_submit: Illegal vertex buffer specified.",
            "vertex_delete_buffer: Invalid vertex buffer specified"}));
}

TEST_F(VertexTest, BuffersTakeVerticesOutOfAVertexBuffer)
{
    const int format = Format({"vertex_format_add_position", "vertex_format_add_colour"});
    const int vertices = Filled(format, 4);  // x = 0, 1, 2, 3 at each 12-byte vertex's start
    const int whole = static_cast<int>(Run("buffer_create_from_vertex_buffer", {vertices, 0, 1}).val);
    ASSERT_NE(Buffer_Get(whole), nullptr);
    EXPECT_EQ(Buffer_Get(whole)->size, 48);
    // Starting at vertex 2, only 4 - 2 = 2 of the 10 vertices asked for exist, which gives 24
    // bytes.
    const int part = static_cast<int>(Run("buffer_create_from_vertex_buffer_ext", {vertices, 0, 1, 2, 10}).val);
    ASSERT_NE(Buffer_Get(part), nullptr);
    EXPECT_EQ(Buffer_Get(part)->size, 24);  // cut to the two vertices after the first
    float x = 0;
    // The part holds vertices 2 and 3, so byte 12 starts vertex 3, whose x is 3.
    std::memcpy(&x, Buffer_Get(part)->data + 12, 4);
    EXPECT_EQ(x, 3.0f);
    // A grow buffer of 8 bytes. One vertex of 12 bytes written at offset 4 ends at 16, so the copy
    // has to enlarge it.
    const int target = Buffer_Create(8, 1, 1);
    Run("buffer_copy_from_vertex_buffer", {vertices, 1, 1, target, 4});
    EXPECT_EQ(Buffer_Get(target)->size, 16);  // a grow buffer grows
    std::memcpy(&x, Buffer_Get(target)->data + 4, 4);
    EXPECT_EQ(x, 1.0f);

    const int empty = static_cast<int>(Run("vertex_create_buffer").val);
    // One call for each check, in the order of the list below: no vertices, an alignment above
    // 1024, a start one past the last vertex, a count of 0 and a destination that does not exist.
    Run("buffer_create_from_vertex_buffer", {empty, 0, 1});
    Run("buffer_create_from_vertex_buffer", {vertices, 0, 2048});
    Run("buffer_create_from_vertex_buffer_ext", {vertices, 0, 1, 4, 1});
    Run("buffer_copy_from_vertex_buffer", {vertices, 0, 0, target, 0});
    Run("buffer_copy_from_vertex_buffer", {vertices, 0, 1, 999, 0});
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{"buffer_create_from_vertex_buffer: Can't create buffer from empty vertex buffer.",
            "buffer_create_from_vertex_buffer: Illegal alignment size",
            "buffer_create_from_vertex_buffer_ext: Specified start vertex out of range.",
            "buffer_copy_from_vertex_buffer: Specified number of verts invalid.",
            "buffer_copy_from_vertex_buffer: Illegal Destination Buffer Index"}));
    // TearDown of this class frees vertex buffers and formats only, so these are freed here.
    for (const int buffer : {whole, part, target})
        Buffer_Free(buffer);
}

// A script hands a page entry back as the handle it was given; the entry's address, even inside the
// game data, names nothing.
TEST_F(VertexTest, APageEntryIsTakenByItsHandleNeverByItsAddress)
{
    const uint32_t pixels[4] = {0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
    const int texture = GR_Texture_Create_From_Data(2, 2, pixels, sizeof pixels);
    const TPAGEntry entry{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, static_cast<int16_t>(texture)};
    // Eight bytes in front put the entry inside the game data and not at its very start.
    std::vector<uint8_t> file(8, 0);
    file.insert(file.end(), reinterpret_cast<const uint8_t*>(&entry), reinterpret_cast<const uint8_t*>(&entry + 1));
    GameData_SetFile(file.data(), file.size());
    // Points into the stored game data and not into the local vector, since the address tested has
    // to lie within the game data.
    auto* inFile = reinterpret_cast<TPAGEntry*>(GameData_State().bytes.data() + 8);
    const int buffer = Filled(Format({"vertex_format_add_position", "vertex_format_add_colour"}), 3);

    // Built by hand as a pointer value holding the raw address, the form a script must not be able
    // to use.
    RValue address;
    address.v64 = static_cast<int64_t>(reinterpret_cast<uintptr_t>(inFile));
    address.flags = 0;
    address.kind = VALUE_PTR;
    // Calls made while the texture was set up are dropped, so a CreateTexture seen from here on
    // comes from a submit.
    device->ClearCalls();
    Run("vertex_submit", {buffer, 4, address});
    Graphics::FlushBatch();
    EXPECT_TRUE(device->CallsOf(CallKind::CreateTexture).empty()) << "no texture is made for an address";

    Run("vertex_submit", {buffer, 4, GR_TPAGEntry_Value(inFile)});
    Graphics::FlushBatch();
    ASSERT_EQ(device->CallsOf(CallKind::CreateTexture).size(), 1u) << "the page's texture, made for drawing";
    EXPECT_EQ(device->CallsOf(CallKind::CreateTexture)[0].values[0], 2);

    // Forgotten before the game data is replaced, so that no handle is left naming an entry whose
    // storage is gone.
    GR_TPAGEntry_Forget(inFile);
    GameData_SetFile(nullptr, 0);
    // The table entry goes too, not only its texture: nothing else here would delete it.
    GR_Texture_Free_All();
}

}  // namespace
