/*
 * Gives scripts access to the font table: each built-in unpacks its numbered arguments, calls the
 * font layer and writes a number or string into result. Numeric getters share Query, which reads a
 * field only when the font exists. The sprite makers share two helpers that check the sprite
 * before anything is built and pick the variant with a first code or with a character map. The
 * anti-aliasing switch is the one piece of state kept here. Font_InitFunctions must run before
 * scripts can find these functions by name.
 */
#include "Files/Font/Font_Builtins.h"

#include "Files/Code/Arguments.h"
#include "Files/Font/Font.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Error.h"

namespace {

// One switch for the whole program: a change lasts until the next call that sets it, and
// Font_InitFunctions does not put it back.
bool s_addAntialias = true;

// Script numbers are doubles, so truth values go out as 1 or 0.
double Flag(bool value) { return value ? 1.0 : 0.0; }

// The result of a query: the font's value, or the fallback for no font.
template <typename Read>
double Query(RValue* args, double fallback, Read read)
{
    const CFontKR* font = Font_Get(WZGI32(args, 0));
    return font != nullptr ? read(*font) : fallback;
}

// A null map selects the variant that counts up from first; otherwise the map names the characters
// and first is ignored. Arguments 2 and 3 mean the same in both forms.
int AddSprite(RValue* args, int first, const char* map)
{
    const int32_t sprite = WZGI32(args, 0);
    if (!Sprite_Exists(sprite)) {
        Error_Raise("Trying to create font from non-existing sprite.");
        // Error_Raise may come back, so the explicit return keeps a missing sprite from reaching
        // the font makers. -1 is the script's sign of failure.
        return -1;
    }
    return map != nullptr ? Font_AddSpriteExt(sprite, map, WZGB(args, 2), WZGI32(args, 3))
                          : Font_AddSprite(sprite, first, WZGB(args, 2), WZGI32(args, 3));
}

bool ReplaceSprite(RValue* args, int first, const char* map)
{
    const int32_t font = WZGI32(args, 0), sprite = WZGI32(args, 1);
    if (!Font_Exists(font))
        Error_Raise("Trying to replace non-existing font.");
    if (!Sprite_Exists(sprite)) {
        Error_Raise("Trying to replace font from non-existing sprite.");
        return false;
    }
    // The font number takes slot 0, so the shared arguments sit one place later than in AddSprite.
    return map != nullptr ? Font_ReplaceSpriteExt(font, sprite, map, WZGB(args, 3), WZGI32(args, 4))
                          : Font_ReplaceSprite(font, sprite, first, WZGB(args, 3), WZGI32(args, 4));
}

}  // namespace

bool Font_AddAntialias() { return s_addAntialias; }

void Font_SetAddAntialias(bool antialias) { s_addAntialias = antialias; }

void F_FontExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Flag(Font_Exists(WZGI32(args, 0)));
}

void F_FontGetName(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RValue::SetString(&result, Font_GetName(WZGI32(args, 0)));
}

void F_FontGetFontName(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CFontKR* font = Font_Get(WZGI32(args, 0));
    // This is the face name stored in the font, such as "Face", whereas font_get_name answers the
    // asset's name, such as "__newfont0".
    RValue::SetString(&result, font != nullptr ? font->name.c_str() : "");
}

void F_FontGetSize(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Query(args, 0, [](const CFontKR& font) { return static_cast<double>(font.size); });
}

void F_FontGetBold(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Query(args, 0, [](const CFontKR& font) { return Flag(font.bold); });
}

void F_FontGetItalic(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Query(args, 0, [](const CFontKR& font) { return Flag(font.italic); });
}

void F_FontGetFirst(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // No character code is negative, so -1 cannot be mistaken for a real first code, as 0 could.
    result = Query(args, -1, [](const CFontKR& font) { return static_cast<double>(font.first); });
}

void F_FontGetLast(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Query(args, -1, [](const CFontKR& font) { return static_cast<double>(font.last); });
}

// Writes no result, so the caller's value stays as it was.
void F_FontAddEnableAa(RValue&, CInstance*, CInstance*, int, RValue* args) { Font_SetAddAntialias(WZGB(args, 0)); }

void F_FontAddGetEnableAa(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Flag(s_addAntialias); }

void F_FontAdd(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(
        Font_AddTrueType(WZGS(args, 0), WZGF(args, 1), WZGB(args, 2), WZGB(args, 3), WZGI32(args, 4), WZGI32(args, 5)));
}

void F_FontAddSprite(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(AddSprite(args, WZGI32(args, 1), nullptr));
}

void F_FontAddSpriteExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The 0 only fills the place of the first code, which a map makes irrelevant.
    result = static_cast<double>(AddSprite(args, 0, WZGS(args, 1)));
}

void F_FontReplaceSprite(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Flag(ReplaceSprite(args, WZGI32(args, 2), nullptr));
}

void F_FontReplaceSpriteExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Flag(ReplaceSprite(args, 0, WZGS(args, 2)));
}

void F_FontDelete(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (Font_Delete(WZGI32(args, 0))) {
        result = 1.0;
        return;
    }
    Error_Raise("Trying to delete non-existing font.");
    result = 0.0;
}

void Font_InitFunctions()
{
// The list that declares the functions in the header also registers them here, so a new row does
// both and the two cannot drift apart. The semicolon belongs to the macro because the rows have no
// separator.
#define FONT_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    FONT_BUILTINS(FONT_REGISTER_BUILTIN)
#undef FONT_REGISTER_BUILTIN
}
