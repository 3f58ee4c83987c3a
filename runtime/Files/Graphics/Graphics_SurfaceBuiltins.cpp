/*
 * Turns script calls on surfaces into calls on the surface registry and the graphics layer. A
 * built-in picks its arguments out of args by index, refuses bad ones with Error_Raise, and stores
 * a numeric answer through SetReal. Code that touches pixels first resolves an id through
 * ExistingSurface, which raises the error itself, so a null there only means return. Whole-surface
 * and part variants share one helper and differ in the rectangle they pass. Pixels from ReadPixels
 * belong to the caller here and go back through MemoryManager_Free.
 */
#include "Files/Graphics/Graphics_SurfaceBuiltins.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Arguments.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_PixelDecode.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_SurfaceBuffer.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_WritePNG.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Services/NetworkServices.h"
#include "Files/Value/Error.h"

namespace {

// Inclusive limit per side, applied by F_Surface_Resize alone: 8192 passes, 8193 is refused.
// Creation has no such check here and leaves the upper limit to GR_Surface_Create.
constexpr int LARGEST_SURFACE_SIDE = 8192;
const char* const MISSING_SURFACE = "Trying to use non-existing surface.";

// Frees what the slot still owns before overwriting it, so a second call on the same result does
// not leak.
void SetReal(RValue& result, double value)
{
    result.FreeOwned();
    result = RValue(value);
}

// A surface's creation, freeing or resizing, as a note in the debugger's log.
__attribute__((format(printf, 1, 2))) void NoteSurface(const char* format, ...)
{
    // vsnprintf cuts longer text off and still terminates it. The notes used here stay below 60
    // characters even with three ints of 11 characters.
    char text[128];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    g_NetworkServices.debuggerGameNote(4, text);
}

// The surface's texture object, or null after raising the missing-surface error.
TextureObject* ExistingSurface(int id)
{
    if (!GR_Surface_Exists(id)) {
        Error_Raise("%s", MISSING_SURFACE);
        return nullptr;
    }
    return GR_Texture_Get_Object(GR_Surface_Get_Texture(id));
}

// Reads the surface's pixels at the point; the result stays real 0 outside it.
void ReadPixel(RValue& result, RValue* args)
{
    // Set before any check, so a missing surface or a point outside leaves a valid number behind.
    SetReal(result, 0);
    TextureObject* texture = ExistingSurface(WZGI32(args, 0));
    if (texture == nullptr)
        return;
    uint8_t* pixel = Graphics::ReadPixels(texture, WZGI32(args, 1), WZGI32(args, 2), 1, 1);
    if (pixel == nullptr)
        return;
    // The decoder writes into result itself, and its kind need not be real; a negative answer
    // means it cannot decode the format.
    if (GR_Pixel_Decode(&result, pixel, texture->format) < 0)
        Error_Raise("F_SurfaceGetPixelExt trying to get pixel from surface with unsupported format %s",
            GR_Surface_Format_Name(texture->format));
    MemoryManager_Free(pixel);
}

// Draws the source rectangle at (x, y) of the destination, replacing what lies there.
void CopyPart(int destination, int x, int y, int source, int sourceX, int sourceY, int width, int height)
{
    // The destination is resolved first and the source only if that worked, so one call raises at
    // most one missing-surface error. The target is switched last, when nothing else can fail
    // before the draw.
    TextureObject* to = ExistingSurface(destination);
    TextureObject* from = to != nullptr ? ExistingSurface(source) : nullptr;
    if (to == nullptr || from == nullptr || !GR_Surface_Set_Target(destination))
        return;
    g_RenderStateManager.PushState();
    // Without the depth test no pixel of the copy can be rejected by depth. Push and pop keep both
    // settings from leaking into later drawing.
    g_RenderStateManager.SetRenderState(RS_ZTESTENABLE, 0);
    // One blend setting for every destination: the copy replaces the pixels, alpha included.
    g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 0);
    Graphics::CopyTexturePart(to, x, y, from, sourceX, sourceY, width, height);
    g_RenderStateManager.PopState();
    GR_Surface_Reset_Target();
}

// Writes a rectangle of an RGBA8 surface to a PNG file. The format is checked before reading
// because write_png_file gets only pixels and dimensions and could not tell another layout;
// builtin merely names the caller in the error.
void SaveSurface(const char* builtin, int id, const char* name, int x, int y, int width, int height)
{
    TextureObject* texture = ExistingSurface(id);
    if (texture == nullptr)
        return;
    if (texture->format != SURFACE_FORMAT_RGBA8) {
        Error_Raise("%s: surface format is %s but must be %s", builtin, GR_Surface_Format_Name(texture->format),
            GR_Surface_Format_Name(SURFACE_FORMAT_RGBA8));
        return;
    }
    uint8_t* pixels = Graphics::ReadPixels(texture, x, y, width, height);
    if (pixels == nullptr)
        return;
    write_png_file(name, pixels, width, height);
    MemoryManager_Free(pixels);
}

// A rectangle of the back buffer, made opaque, as a PNG file.
void SaveScreen(const char* builtin, const char* name, int x, int y, int width, int height)
{
    TextureObject* screen = Graphics::BackBufferTexture();
    uint8_t* pixels = Graphics::ReadPixels(screen, x, y, width, height);
    if (pixels == nullptr)
        return;
    if (screen->format == SURFACE_FORMAT_RGBA8) {
        // Four bytes per pixel with alpha last: pixel 2 occupies bytes 8 to 11 and its alpha is
        // byte 11. The 64-bit counter keeps both the pixel count and i * 4 from overflowing int.
        for (int64_t i = 0; i < int64_t{width} * height; ++i)
            pixels[i * 4 + 3] = 255;
        write_png_file(name, pixels, width, height);
    } else {
        Error_Raise("%s() trying to save screen from surface with unsupported format %s", builtin,
            GR_Surface_Format_Name(screen->format));
    }
    MemoryManager_Free(pixels);
}

// The buffer and the surface of a transfer built-in, after raising the error for a missing one.
IBuffer* TransferBuffer(RValue* args) { return Buffer_OfTransfer(WZGI32(args, 0), WZGI32(args, 1)); }

}  // namespace

// Registered with argument count -1, so it checks argc itself; the third argument, the format, is
// optional. Refused arguments raise an error and leave 0. The format has to pass two tests, the
// general one and the platform's.
void F_Surface_Create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetReal(result, 0);
    if (argc < 2) {
        Error_Raise("Illegal argument count or type");
        return;
    }
    const int width = WZGI32(args, 0);
    const int height = WZGI32(args, 1);
    if (width <= 0 || height <= 0) {
        Error_Raise("Can't create a surface with either a width or height with a value less than or equal to zero");
        return;
    }
    const int format = argc >= 3 ? WZGI32(args, 2) : SURFACE_FORMAT_RGBA8;
    if (!GR_Surface_Format_Is_Supported(format)) {
        Error_Raise("Surface can't be created with format %d\n", format);
        return;
    }
    if (!Graphics::IsSurfaceFormatSupported(format)) {
        Error_Raise("Platform doesn't support surface created with format %d\n", format);
        return;
    }
    // A failed creation answers -1, never an id that another surface may hold.
    const int id = GR_Surface_Create(width, height, -1, format);
    SetReal(result, id);
    NoteSurface("Create %ix%i surface (id %i)", width, height, id);
}

void F_Surface_Create_Ext(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    Error_Raise("surface_create_ext() not supported");
    SetReal(result, -1);
}

void F_Surface_Free(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Negative ids are ignored without an error, so a script may free the -1 that a failed
    // creation gave it.
    const int id = WZGI32(args, 0);
    if (id < 0)
        return;
    // A surface on the target stack is still being drawn into, so it has to be reset before it can
    // go.
    if (GR_Surface_Is_On_Stack(id)) {
        Error_Raise("Surface in use via surface_set_target(). It can not be freed until it has been removed from the "
                    "surface stack.");
        return;
    }
    GR_Surface_Free(id, false);
    NoteSurface("Free surface (id %i)", id);
}

void F_Surface_Exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetReal(result, GR_Surface_Exists(WZGI32(args, 0)) ? 1 : 0);
}

void F_Surface_Get_Width(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetReal(result, GR_Surface_Get_Width(WZGI32(args, 0)));
}

void F_Surface_Get_Height(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetReal(result, GR_Surface_Get_Height(WZGI32(args, 0)));
}

void F_Surface_Get_Format(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetReal(result, GR_Surface_Get_Format(WZGI32(args, 0)));
}

void F_Surface_Format_Is_Supported(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int format = WZGI32(args, 0);
    SetReal(result, GR_Surface_Format_Is_Supported(format) && Graphics::IsSurfaceFormatSupported(format) ? 1 : 0);
}

// Answers a pointer-kind value that carries the texture's id, not an address, so it must never be
// dereferenced. The id is widened to intptr_t first to match the pointer's size. FreeOwned comes
// first because the fields are overwritten directly.
void F_Surface_Get_Texture(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.FreeOwned();
    result.ptr = reinterpret_cast<void*>(static_cast<intptr_t>(GR_Surface_Get_Texture(WZGI32(args, 0))));
    result.flags = 0;
    result.kind = VALUE_PTR;
}

void F_Surface_Set_Target(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetReal(result, GR_Surface_Set_Target(WZGI32(args, 0)) ? 1 : 0);
}

void F_Surface_Set_Target_Ext(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetReal(result, GR_Surface_Set_Target_Ext(WZGI32(args, 0), WZGI32(args, 1)) ? 1 : 0);
}

void F_Surface_Reset_Target(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetReal(result, GR_Surface_Reset_Target() ? 1 : 0);
}

void F_Surface_Get_Target(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetReal(result, GR_Surface_Get_Target());
}

void F_Surface_Get_Target_Ext(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetReal(result, GR_Surface_Get_Target_Ext(WZGI32(args, 0)));
}

// The surface layer keeps the positive setting, so this and the getter below both invert:
// disabling with true stores false, and the getter then answers 1.
void F_Surface_Depth_Disable(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    GR_Surface_Set_Depth(!WZGB(args, 0));
}

void F_Surface_Get_Depth_Disable(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetReal(result, GR_Surface_Depth() ? 0 : 1);
}

void F_Surface_GetPixel(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Keeps the low 24 bits, which drops the alpha: 0x80332211 becomes 0x332211. The cast is
    // unsigned because such a value exceeds the int range. A result of another kind passes through
    // unchanged.
    ReadPixel(result, args);
    if (result.Kind() == VALUE_REAL)
        result.val = static_cast<double>(static_cast<uint32_t>(result.val) & 0xFFFFFFu);
}

void F_Surface_GetPixel_Ext(RValue& result, CInstance*, CInstance*, int, RValue* args) { ReadPixel(result, args); }

void F_Surface_Copy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The size is asked for before the source is known to exist; CopyPart refuses a missing source
    // before it uses the size.
    const int source = WZGI32(args, 3);
    CopyPart(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2), source, 0, 0, GR_Surface_Get_Width(source),
        GR_Surface_Get_Height(source));
}

void F_Surface_Copy_Part(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CopyPart(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4), WZGI32(args, 5),
        WZGI32(args, 6), WZGI32(args, 7));
}

// Answers 1 only on success or an accepted request; on the other paths result is left as it came
// in.
void F_Surface_Resize(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int id = WZGI32(args, 0);
    const int width = WZGI32(args, 1);
    const int height = WZGI32(args, 2);
    if (width < 1 || height < 1 || width > LARGEST_SURFACE_SIDE || height > LARGEST_SURFACE_SIDE) {
        Error_Raise("Invalid surface dimensions");
        return;
    }
    // The application surface is not resized here. The size is only recorded, to be taken later,
    // so its width and height stay the old ones for now.
    if (id == GR_Surface_Application_Id()) {
        GR_Surface_Request_Application_Size(width, height);
        SetReal(result, 1);
        return;
    }
    if (!GR_Surface_Exists(id)) {
        Error_Raise("Surface does not exist");
        return;
    }
    if (!GR_Surface_Resize(id, width, height))
        return;
    SetReal(result, 1);
    NoteSurface("Resize surface to %ix%i (id %i)", width, height, id);
}

void F_Surface_Save(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int id = WZGI32(args, 0);
    SaveSurface("F_SurfaceSave", id, WZGS(args, 1), 0, 0, GR_Surface_Get_Width(id), GR_Surface_Get_Height(id));
}

void F_Surface_Save_Part(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    SaveSurface("F_SurfaceSavePart", WZGI32(args, 0), WZGS(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4),
        WZGI32(args, 5));
}

void F_Screen_Save(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Yields two corners, hence the subtraction to get width and height.
    GR_Application_Get_Position(&x1, &y1, &x2, &y2);
    SaveScreen("screen_save", WZGS(args, 0), x1, y1, x2 - x1, y2 - y1);
}

void F_Screen_Save_Part(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    int x = WZGI32(args, 1), y = WZGI32(args, 2), width = WZGI32(args, 3), height = WZGI32(args, 4);
    // Cutting off the part left of the window shrinks the width by the same amount: x -10 with
    // width 100 becomes x 0 with width 90. The same goes for y and height.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    const DisplayState& window = Display_State();
    // Must follow the shift above, since it measures the room left from the corrected corner.
    width = std::min(width, window.windowWidth - x);
    height = std::min(height, window.windowHeight - y);
    // Nothing is left when the rectangle lies wholly outside: x -20 with width 10 gives width -10.
    // No file is written and no error raised.
    if (width <= 0 || height <= 0)
        return;
    SaveScreen("screen_save_part", WZGS(args, 0), x, y, width, height);
}

void F_BUFFER_Get_Surface(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = TransferBuffer(args);
    if (buffer == nullptr)
        return;
    // The transfer writes from the buffer's current position, so the offset is applied by seeking
    // first, and the position ends up behind the pixels. The opposite direction passes its offset
    // along instead.
    buffer->Seek(buffer_seek_start, WZGI32(args, 2));
    Buffer_GetSurface(buffer, WZGI32(args, 1));
}

void F_BUFFER_Set_Surface(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = TransferBuffer(args);
    if (buffer != nullptr)
        Buffer_SetSurface(buffer, WZGI32(args, 1), WZGI32(args, 2));
}

void Surface_InitFunctions()
{
// Reorders a table row into the registry's parameter order and brings its own semicolon, as the
// rows have no separators.
#define SURFACE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SURFACE_BUILTINS(SURFACE_REGISTER_BUILTIN)
#undef SURFACE_REGISTER_BUILTIN
}
