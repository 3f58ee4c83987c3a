/*
 * Keeps a table of open GIF writers and turns surfaces into finished files. F_Gif_Open makes a
 * writer and its output buffer, F_Gif_Add_Surface stores each picture as palette indices with its
 * own colour map, and nothing is encoded until a save. Encode then sends the screen description
 * and the stored frames through giflib, whose output callback appends to the writer's buffer. A
 * successful save destroys the writer and empties its slot, while a failed one replaces the buffer
 * and keeps the frames.
 */
#include "Files/Graphics/Graphics_GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_GifQuantiser.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Value/Error.h"

namespace {

constexpr int COLOURS = 256;
constexpr int OUTPUT_BUFFER_SIZE = 16384;
constexpr int RGBA8_FORMAT = 6;
constexpr int FIXED_PALETTE_MODE = 0;
constexpr int DEFAULT_SAMPLING = 10;
// 16384 x 16384 is 2^28, so width times height, even at 4 bytes a pixel, still fits an int.
constexpr int MOST_PIXELS_A_SIDE = 16384;

struct Frame {
    // Three bytes an entry, red first, the layout that PutFrame casts to giflib's GifColorType.
    uint8_t map[COLOURS * 3];
    std::vector<uint8_t> raster;
    int delay;
};

struct Writer {
    int width, height;
    int background = 0;
    int buffer = -1;
    std::vector<Frame> frames;
};

// A writer's id is its slot; the first empty slot is taken, and the table doubles when none is.
std::vector<std::unique_ptr<Writer>> s_writers;

// Entry r x 32 + g x 4 + b: red, green and blue at the middle of their steps.
const uint8_t* FixedMap()
{
    static const std::array<uint8_t, COLOURS* 3> map = [] {
        std::array<uint8_t, COLOURS * 3> entries{};
        for (int r = 0; r < 8; ++r)
            for (int g = 0; g < 8; ++g)
                for (int b = 0; b < 4; ++b) {
                    uint8_t* entry = &entries[static_cast<size_t>(r * 32 + g * 4 + b) * 3];
                    // Step 0 gives 15 and step 7 gives 239, and the top blue step gives 223, so
                    // white through this palette is shown as (239, 239, 223).
                    entry[0] = static_cast<uint8_t>((r + 0.5) * 255 / 8);
                    entry[1] = static_cast<uint8_t>((g + 0.5) * 255 / 8);
                    entry[2] = static_cast<uint8_t>((b + 0.5) * 255 / 4);
                }
        return entries;
    }();
    return map.data();
}

Writer* WriterOf(RValue* args)
{
    const int id = WZGI32(args, 0);
    return id >= 0 && id < static_cast<int>(s_writers.size()) ? s_writers[id].get() : nullptr;
}

int TakeSlot()
{
    // Slots are used again, so the id of an ended writer may later name a new one. Growth goes 0,
    // 1, 2, 4; only the pointers move, the writers stay where they are.
    for (size_t slot = 0; slot < s_writers.size(); ++slot)
        if (s_writers[slot] == nullptr)
            return static_cast<int>(slot);
    const size_t slot = s_writers.size();
    s_writers.resize(std::max<size_t>(1, 2 * s_writers.size()));
    return static_cast<int>(slot);
}

// The sampling factor of a mode; 0 is the fixed palette.
int Sampling(int mode)
{
    switch (mode) {
    case FIXED_PALETTE_MODE:
        return 0;
    case 1:
        return 30;
    case 2:
        return 10;
    case 3:
        return 1;
    default:
        return DEFAULT_SAMPLING;
    }
}

int Output(GifFileType* gif, const GifByteType* bytes, int count)
{
    Buffer_AppendBytes(*static_cast<int*>(gif->UserData), bytes, count);
    // giflib compares this with the count it asked for and takes a smaller one as a write error.
    return count;
}

bool PutFrame(GifFileType* gif, const Writer& writer, const Frame& frame)
{
    // Sub-block 1 with a little-endian repeat count of 0, which means without end.
    static const GifByteType loop[3] = {1, 0, 0};
    // The first byte is 0, so no colour is transparent and the last byte is not used. The delay is
    // stored in 16 bits, low byte first: 300 becomes 0x2C, 0x01, and higher bits are dropped.
    const GifByteType control[4]
        = {0, static_cast<GifByteType>(frame.delay & 0xFF), static_cast<GifByteType>((frame.delay >> 8) & 0xFF), 0xFF};
    ColorMapObject* map = GifMakeMapObject(COLOURS, reinterpret_cast<const GifColorType*>(frame.map));
    const bool ok = map != nullptr && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK
        && EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK
        && EGifPutExtensionTrailer(gif) == GIF_OK && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, writer.width, writer.height, false, map) == GIF_OK
        && EGifPutLine(gif, const_cast<GifPixelType*>(frame.raster.data()), writer.width * writer.height) == GIF_OK;
    GifFreeMapObject(map);
    return ok;
}

// The whole file into the writer's buffer.
bool Encode(Writer& writer)
{
    int error = 0;
    GifFileType* gif = EGifOpen(&writer.buffer, Output, &error);
    if (gif == nullptr)
        return false;
    // Must come before the screen description, which writes the file's signature.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = GifMakeMapObject(COLOURS, reinterpret_cast<const GifColorType*>(FixedMap()));
    bool ok = global != nullptr
        && EGifPutScreenDesc(gif, writer.width, writer.height, 8, writer.background, global) == GIF_OK;
    for (const Frame& frame : writer.frames)
        ok = ok && PutFrame(gif, writer, frame);
    GifFreeMapObject(global);
    // The close stands first in the condition so that it runs after a failure too; it is what
    // releases the giflib handle.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

// Ends the writer; its buffer goes with it unless it was handed on.
void End(int id, bool keepBuffer)
{
    if (!keepBuffer)
        Buffer_Free(s_writers[id]->buffer);
    s_writers[id].reset();
}

// A fresh, empty output buffer: a failed save starts again from nothing.
void RenewBuffer(Writer& writer)
{
    // Encode appends, so without a new buffer the next attempt would follow the bytes of the
    // failed one. The writer's buffer id may change here.
    Buffer_Free(writer.buffer);
    writer.buffer = Buffer_Create(OUTPUT_BUFFER_SIZE, buffer_grow, 1);
}

// The frame's pixels from the surface at (x, y); outside the surface black with alpha 0.
uint32_t* ReadFrame(int surface, int x, int y, int width, int height)
{
    // The caller owns the pixels and releases them with MemoryManager_Free.
    return reinterpret_cast<uint32_t*>(GR_Surface_Screenshot_Part(surface, x, y, width, height));
}

}  // namespace

int Gif_FixedIndex(uint32_t colour)
{
    const int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    // Dividing by 256 before the last factor cuts each component down to its step: 0x808080 has
    // steps 4, 4 and 2, so 4 x 32 + 4 x 4 + 2 = 146.
    return red * 8 / 256 * 32 + green * 8 / 256 * 4 + blue * 4 / 256;
}

void F_Gif_Open(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc < 2) {
        Error_Raise("gif_open: must specify dimensions for gif");
        return;
    }
    const int width = WZGI32(args, 0), height = WZGI32(args, 1);
    // Frames are read from surfaces, which are no larger than this a side.
    if (width <= 0 || height <= 0 || width > MOST_PIXELS_A_SIDE || height > MOST_PIXELS_A_SIDE)
        return;
    auto writer = std::make_unique<Writer>(Writer{width, height});
    if (argc > 2)
        writer->background = Gif_FixedIndex(WZGU32(args, 2));
    writer->buffer = Buffer_Create(OUTPUT_BUFFER_SIZE, buffer_grow, 1);
    if (writer->buffer < 0)
        return;
    const int id = TakeSlot();
    s_writers[id] = std::move(writer);
    result = static_cast<double>(id);
}

void F_Gif_Add_Surface(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    Writer* writer = WriterOf(args);
    const int surface = WZGI32(args, 1);
    if (writer == nullptr || !GR_Surface_Exists(surface))
        return;
    const int format = GR_Surface_Get_Format(surface);
    if (format != RGBA8_FORMAT) {
        DebugConsole->Output("gif_add_surface - can't add surface with format %s, must be %s\n",
            GR_Surface_Format_Name(format), GR_Surface_Format_Name(RGBA8_FORMAT));
        return;
    }
    result = 0.0;
    // The offset counts only when both x and y are given.
    const int x = argc >= 5 ? WZGI32(args, 3) : 0, y = argc >= 5 ? WZGI32(args, 4) : 0;
    const int sampling = Sampling(argc >= 6 ? WZGI32(args, 5) : -1);
    uint32_t* pixels = ReadFrame(surface, x, y, writer->width, writer->height);
    if (pixels == nullptr)
        return;
    const int count = writer->width * writer->height;
    // The raster starts as all background, and the fixed palette's loop leaves pixels outside the
    // surface that way.
    Frame frame{{}, std::vector<uint8_t>(static_cast<size_t>(count), static_cast<uint8_t>(writer->background)),
        WZGI32(args, 2)};
    if (sampling == 0) {
        std::memcpy(frame.map, FixedMap(), sizeof(frame.map));
        const int surfaceWidth = GR_Surface_Get_Width(surface), surfaceHeight = GR_Surface_Get_Height(surface);
        for (int fy = 0; fy < writer->height; ++fy)
            for (int fx = 0; fx < writer->width; ++fx) {
                const bool inside = x + fx >= 0 && x + fx < surfaceWidth && y + fy >= 0 && y + fy < surfaceHeight;
                if (inside)
                    frame.raster[fy * writer->width + fx]
                        = static_cast<uint8_t>(Gif_FixedIndex(pixels[fy * writer->width + fx]));
            }
    } else {
        // Every index is overwritten here, so pixels outside the surface become black and not the
        // writer's background.
        Gif_Quantise(pixels, count, sampling, frame.map, frame.raster.data());
    }
    MemoryManager_Free(pixels);
    writer->frames.push_back(std::move(frame));
}

void F_Gif_Save(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    Writer* writer = WriterOf(args);
    if (writer == nullptr)
        return;
    RValue save[2] = {RValue(static_cast<double>(writer->buffer)), args[1]};
    if (!Encode(*writer)) {
        RenewBuffer(*writer);
        return;
    }
    F_BUFFER_Save(result, nullptr, nullptr, 2, save);
    // Anything but 0 is a failed write. The buffer then holds a whole encoded file and has to go
    // before the next try.
    if (result.ToReal() != 0.0) {
        RenewBuffer(*writer);
        return;
    }
    End(WZGI32(args, 0), false);
}

void F_Gif_Save_Buffer(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    Writer* writer = WriterOf(args);
    if (writer == nullptr)
        return;
    if (!Encode(*writer)) {
        RenewBuffer(*writer);
        return;
    }
    // Read the id before End, which destroys the writer. From here the buffer belongs to the
    // caller.
    result = static_cast<double>(writer->buffer);
    End(WZGI32(args, 0), true);
}

void Gif_FreeAll()
{
    for (size_t id = 0; id < s_writers.size(); ++id)
        if (s_writers[id] != nullptr)
            End(static_cast<int>(id), false);
    s_writers.clear();
}
