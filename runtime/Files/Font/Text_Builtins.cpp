/*
 * Adapts script calls to the text layer: each handler reads its arguments by position, converts
 * them with the WZG readers and passes them to one Text_ function. Drawing and setting handlers
 * leave the result untouched, while measuring and getting handlers store a real in it. Font and
 * alignment live in the text layer, so a set call affects the draw and measure calls that follow
 * it. Text_InitFunctions has to run before scripts can find these handlers by name.
 */
#include "Files/Font/Text_Builtins.h"

#include "Files/Font/Font_GraphicsBuiltins.h"

#include "Files/Code/Arguments.h"
#include "Files/Font/Text.h"

void F_DrawText(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Separation -1 selects the font's line height and width -1 turns wrapping off; the other
    // short forms pass the same pair.
    Text_Draw(WZGF(args, 0), WZGF(args, 1), WZGS(args, 2), -1, -1);
}

void F_DrawTextExt(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Text_Draw(WZGF(args, 0), WZGF(args, 1), WZGS(args, 2), WZGI32(args, 3), WZGI32(args, 4));
}

void F_DrawTextColour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Four colours and the alpha come from the arguments, so the current draw colour and alpha
    // play no part here.
    Text_DrawColour(WZGF(args, 0), WZGF(args, 1), WZGS(args, 2), -1, -1, WZGI32(args, 3), WZGI32(args, 4),
        WZGI32(args, 5), WZGI32(args, 6), WZGF(args, 7));
}

void F_DrawTextExtColour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Separation and width sit at 3 and 4, which moves the colours to 5 to 8 and the alpha to 9.
    Text_DrawColour(WZGF(args, 0), WZGF(args, 1), WZGS(args, 2), WZGI32(args, 3), WZGI32(args, 4), WZGI32(args, 5),
        WZGI32(args, 6), WZGI32(args, 7), WZGI32(args, 8), WZGF(args, 9));
}

void F_DrawTextTransformed(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Text_DrawTransformed(
        WZGF(args, 0), WZGF(args, 1), WZGS(args, 2), -1, -1, WZGF(args, 3), WZGF(args, 4), WZGF(args, 5));
}

void F_DrawTextExtTransformed(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Text_DrawTransformed(WZGF(args, 0), WZGF(args, 1), WZGS(args, 2), WZGI32(args, 3), WZGI32(args, 4), WZGF(args, 5),
        WZGF(args, 6), WZGF(args, 7));
}

void F_DrawTextTransformedColour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Text_DrawTransformedColour(WZGF(args, 0), WZGF(args, 1), WZGS(args, 2), -1, -1, WZGF(args, 3), WZGF(args, 4),
        WZGF(args, 5), WZGI32(args, 6), WZGI32(args, 7), WZGI32(args, 8), WZGI32(args, 9), WZGF(args, 10));
}

void F_DrawTextExtTransformedColour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The highest index read is 12, which matches the registered count of 13. The handlers don't
    // look at the count they are given, so an index added here needs a larger count in
    // TEXT_BUILTINS.
    Text_DrawTransformedColour(WZGF(args, 0), WZGF(args, 1), WZGS(args, 2), WZGI32(args, 3), WZGI32(args, 4),
        WZGF(args, 5), WZGF(args, 6), WZGF(args, 7), WZGI32(args, 8), WZGI32(args, 9), WZGI32(args, 10),
        WZGI32(args, 11), WZGF(args, 12));
}

void F_StringWidth(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(Text_Width(WZGS(args, 0), -1, -1));
}

void F_StringWidthExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The separation is passed on but doesn't influence a width; only argument 2, the wrapping
    // width, changes the answer.
    result = static_cast<double>(Text_Width(WZGS(args, 0), WZGI32(args, 1), WZGI32(args, 2)));
}

void F_StringHeight(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(Text_Height(WZGS(args, 0), -1, -1));
}

void F_StringHeightExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(Text_Height(WZGS(args, 0), WZGI32(args, 1), WZGI32(args, 2)));
}

// An index without a font is stored as -1, and draw_get_font then returns -1 rather than the index
// given.
void F_DrawSetFont(RValue&, CInstance*, CInstance*, int, RValue* args) { Text_SetFont(WZGI32(args, 0)); }

void F_DrawGetFont(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Text_GetFont());
}

void F_DrawSetHAlign(RValue&, CInstance*, CInstance*, int, RValue* args) { Text_SetHAlign(WZGI32(args, 0)); }

void F_DrawGetHAlign(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Text_GetHAlign());
}

void F_DrawSetVAlign(RValue&, CInstance*, CInstance*, int, RValue* args) { Text_SetVAlign(WZGI32(args, 0)); }

void F_DrawGetVAlign(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Text_GetVAlign());
}

void Text_InitFunctions()
{
// The list gives the count before the function while Function_Add takes the function first, so the
// macro swaps them. The semicolon belongs to the macro because list entries have no separator.
#define TEXT_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    TEXT_BUILTINS(TEXT_REGISTER_BUILTIN)
#undef TEXT_REGISTER_BUILTIN
    FontGraphics_InitFunctions();
}
