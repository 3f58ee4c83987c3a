/*
 * Registers two script functions that read one back-buffer pixel at a room point. Both go through
 * one helper, which maps the point through the current view to the window and reads there; they
 * differ in whether the top byte is masked off.
 */
#include "Files/Graphics/Graphics_PixelBuiltins.h"

#include "Files/Code/Arguments.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Variable/BuiltIn_State.h"

namespace {

// The back-buffer pixel under the room point (x, y) as the current view shows it.
void ReadRoomPixel(RValue& result, RValue* args)
{
    int px = 0, py = 0;
    View_RoomToWindow(g_BuiltInGlobals.viewCurrent, WZGF(args, 0), WZGF(args, 1), px, py);
    GR_D3D_ReadScreenPixel(px, py, &result);
}

}  // namespace

void F_DrawGetPixel(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ReadRoomPixel(result, args);
    // A result of another kind passes through untouched. As a real, 0xFF3366CC becomes 0x3366CC.
    if (result.Kind() == VALUE_REAL)
        result = static_cast<double>(static_cast<uint32_t>(result.val) & 0xFFFFFFu);
}

void F_DrawGetPixelExt(RValue& result, CInstance*, CInstance*, int, RValue* args) { ReadRoomPixel(result, args); }

void Pixel_InitFunctions()
{
#define PIXEL_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    PIXEL_BUILTINS(PIXEL_REGISTER_BUILTIN)
#undef PIXEL_REGISTER_BUILTIN
}
