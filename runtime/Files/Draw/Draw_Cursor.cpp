/*
 * Draws the cursor sprite through a view matrix in window pixels, which stays set on return, with
 * culling off for that one draw.
 */
#include "Files/Draw/Draw_Cursor.h"

#include "Files/Draw/Draw_Room.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Input/Input_State.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/BuiltIn_State.h"

void Draw_Cursor()
{
    CSprite* sprite = Sprite_Get(g_BuiltInGlobals.cursorSprite);
    if (sprite == nullptr)
        return;
    // Window pixels: the GUI projection centres the window on the origin.
    float view[16];
    Matrix_Identity(view);
    // With a back buffer 640 wide, mouse x 0 lands at -320, the left edge.
    view[12] = -static_cast<float>(Draw_BackBufferWidth()) * 0.5f;
    view[13] = -static_cast<float>(Draw_BackBufferHeight()) * 0.5f;
    view[14] = 16000.0f;
    Graphics::SetMatrix(MATRIX_VIEW, view);
    const bool culling = Draw_CullingOff;
    Draw_CullingOff = true;
    sprite->Draw(static_cast<float>(g_BuiltInGlobals.cursorFrame), static_cast<float>(IO_DeviceMouseX(0)),
        static_cast<float>(IO_DeviceMouseY(0)), 1.0f, 1.0f, 0.0f, 0xFFFFFF, 1.0f);
    // Restores the caller's setting, which may already have been on.
    Draw_CullingOff = culling;
}
