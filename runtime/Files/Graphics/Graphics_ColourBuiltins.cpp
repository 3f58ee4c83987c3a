// The drawing-state and colour built-ins: each reads its arguments and calls one operation of the
// drawing state or the colour helpers; results are reals.

#include "Files/Graphics/Graphics_ColourBuiltins.h"

#include <algorithm>

#include "Files/Code/Arguments.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"

// The argument's top byte is ignored, and the stored colour keeps its alpha byte.
void F_DrawSetColour(RValue&, CInstance*, CInstance*, int, RValue* args) { GR_Draw_Set_Colour(WZGI32(args, 0)); }

void F_DrawGetColour(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The stored colour carries alpha in its top byte, so it is masked off: 0x7F345678 reads back
    // as 0x345678.
    result = static_cast<double>(Draw_State().colour & 0xFFFFFFu);
}

void F_DrawSetAlpha(RValue&, CInstance*, CInstance*, int, RValue* args) { GR_Draw_Set_Alpha(WZGF(args, 0)); }

void F_DrawGetAlpha(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // Alpha is stored as a byte, so a script may not read back quite what it set: 0.5 is kept as
    // 127 and returns about 0.498.
    result = static_cast<double>(GR_Draw_Get_Alpha());
}

void F_ColourGetRed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = GR_Colour_Get_Red(WZGI32(args, 0));
}

void F_ColourGetGreen(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = GR_Colour_Get_Green(WZGI32(args, 0));
}

void F_ColourGetBlue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = GR_Colour_Get_Blue(WZGI32(args, 0));
}

void F_ColourGetHue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The hue is on the 0..255 scale, not in degrees, and keeps its fraction: pure green gives 85.
    result = static_cast<double>(GR_Colour_ToHSV(WZGI32(args, 0)).hue);
}

void F_ColourGetSaturation(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(GR_Colour_ToHSV(WZGI32(args, 0)).saturation);
}

void F_ColourGetValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(GR_Colour_ToHSV(WZGI32(args, 0)).value);
}

void F_MakeColourRGB(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Components are not limited first, so a red of 256 comes out as green 1.
    result = GR_Colour_Make_RGB(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2));
}

void F_MakeColourHSV(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // GR_HSV_Create clamps the three arguments, which the conversion itself relies on.
    result = GR_HSV_ToColour(GR_HSV_Create(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2)));
}

void F_MergeColour(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = GR_Colour_Merge(WZGI32(args, 0), WZGI32(args, 1), WZGF(args, 2));
}

void F_DrawClear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The top byte is forced to full alpha, so the clear is opaque whatever the script passed
    // there. The work is done unsigned because 0xFF000000 does not fit in an int.
    GR_Draw_Clear(static_cast<int>(static_cast<uint32_t>(WZGI32(args, 0)) | 0xFF000000u));
}

void F_DrawClearAlpha(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    GR_Draw_Clear_Alpha(WZGI32(args, 0), WZGF(args, 1));
}

void F_DrawEnableDrawEvent(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Draw_State().drawEvent = WZGB(args, 0);
}

void F_ShaderEnableCornerId(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // GR_Draw_Corner_Colours then puts the corner number into the low bits of red and blue.
    Draw_State().cornerId = WZGB(args, 0);
}

void F_DrawEnableSwfAa(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Draw_State().vectorAntialias = WZGB(args, 0);
}

void F_DrawSetSwfAaLevel(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Clamped on the way in, so the getter can return the stored level unchanged.
    Draw_State().vectorAntialiasLevel = std::clamp(WZGF(args, 0), 0.0f, 1.0f);
}

void F_DrawGetSwfAaLevel(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Draw_State().vectorAntialiasLevel);
}

void F_DrawEnableSkeletonBlendModes(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Draw_State().skeletonBlendModes = WZGB(args, 0);
    // The result is -1 for both on and off; the setting is read through the getter below.
    result = -1.0;
}

void F_DrawGetEnableSkeletonBlendModes(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = Draw_State().skeletonBlendModes ? 1.0 : 0.0;
}

void Colour_InitFunctions()
{
// Turns each row of the list into one Function_Add call. Both spellings of a name register the
// same function.
#define COLOUR_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    COLOUR_BUILTINS(COLOUR_REGISTER_BUILTIN)
#undef COLOUR_REGISTER_BUILTIN
}
