/*
 * Answers script calls about a font and switches the SDF rendering of FreeType fonts. Each
 * built-in finds its font by the number in the first argument; all but F_FontGetInfo go through
 * FontOrRaise, which raises an error when there is none. A failed lookup returns early and leaves
 * the result as the caller passed it. Answers are structs, arrays, a pointer or reals, and glyph
 * positions in them are moved from the font's own area to the texture page. The setters check the
 * kind of font before they pass the value on to it. Scripts can reach these functions by name once
 * FontGraphics_InitFunctions has registered them.
 */
#include "Files/Font/Font_GraphicsBuiltins.h"

#include "Files/Base/Object.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Font/Font.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Value/Error.h"
#include "Files/Value/Struct.h"

namespace {

// Shared by the UV, texture and glyph cache built-ins, so font_cache_glyph also reports a missing
// font in these words.
constexpr const char* NO_FONT_TEXTURE = "trying to get texture from non-existing font";
constexpr uint32_t MEMBER_FLAGS = 7;
constexpr int SDF_SPREAD_MIN = 2;
constexpr int SDF_SPREAD_MAX = 32;

// The font of the first argument; null (and the message raised) when there is none.
CFontKR* FontOrRaise(RValue* args, const char* message)
{
    CFontKR* font = Font_Get(WZGI32(args, 0));
    // The message goes in as an argument of "%s", so a percent sign in it would not be read as a
    // format. Callers must still test for null.
    if (font == nullptr)
        Error_Raise("%s", message);
    return font;
}

// Stores the number itself in the pointer's bits; it is not the address of anything here. What the
// result owned is released first, while its old kind and pointer are still in place.
void SetPointer(RValue& result, int64_t value)
{
    result.FreeOwned();
    result.ptr = reinterpret_cast<void*>(static_cast<intptr_t>(value));
    result.flags = 0;
    result.kind = VALUE_PTR;
}

// A new empty struct as the result.
WZObjectBase* NewStruct(RValue& result)
{
    Struct_Create(&result);
    return result.pObj;
}

// Glyph positions on the page: a page entry's source corner added.
int PageX(const CFontKR& font, const FontGlyph& glyph)
{
    // A font without a page entry has its texture to itself and adds nothing. With an entry at x
    // 100, a glyph at 10 is reported at 110.
    return glyph.x + (font.pageEntry != nullptr ? font.pageEntry->x : 0);
}
int PageY(const CFontKR& font, const FontGlyph& glyph)
{
    return glyph.y + (font.pageEntry != nullptr ? font.pageEntry->y : 0);
}

void AddGlyph(WZObjectBase* glyphs, const CFontKR& font, const FontGlyph& glyph)
{
    // The zeroed buffer leaves room for the longest UTF-8 character, four bytes, and the zero that
    // ends the key.
    char name[8] = {};
    char* cursor = name;
    UTF8_PutChar(&cursor, glyph.code);
    RValue member;
    WZObjectBase* record = NewStruct(member);
    // The record joins the table while still empty and is filled through the pointer afterwards,
    // so the table must hold this same object.
    glyphs->AddValue(name, &member, MEMBER_FLAGS);
    // For a sprite font the record ends here, with "char" taken from w as its single member.
    if (font.spriteIndex >= 0) {
        record->AddInt("char", glyph.w, MEMBER_FLAGS);
        return;
    }
    record->AddInt("char", glyph.code, MEMBER_FLAGS);
    record->AddReal("x", PageX(font, glyph), MEMBER_FLAGS);
    record->AddReal("y", PageY(font, glyph), MEMBER_FLAGS);
    record->AddInt("w", glyph.w, MEMBER_FLAGS);
    record->AddInt("h", glyph.h, MEMBER_FLAGS);
    record->AddInt("shift", glyph.shift, MEMBER_FLAGS);
    record->AddInt("offset", glyph.offset, MEMBER_FLAGS);
    // The pairs are laid flat as preceding character, amount: -2 after 'A' and 1 after 'C' become
    // 65, -2, 67, 1. A glyph without pairs has no "kerning" member, so readers must test for it.
    if (glyph.kerningCount > 0) {
        RValue kerning;
        Array_CreateResult(kerning);
        for (int i = 0; i < glyph.kerningCount; ++i) {
            Array_Append(kerning, RValue(static_cast<double>(glyph.Kerning()[i].preceding)));
            Array_Append(kerning, RValue(static_cast<double>(glyph.Kerning()[i].amount)));
        }
        record->AddValue("kerning", &kerning, MEMBER_FLAGS);
    }
}

}  // namespace

void F_FontGetInfo(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // An unknown font raises nothing here, which lets a script probe for one.
    const CFontKR* font = Font_Get(WZGI32(args, 0));
    if (font == nullptr)
        return;
    WZObjectBase* info = NewStruct(result);
    info->AddInt("ascenderOffset", font->ascenderOffset, MEMBER_FLAGS);
    info->AddInt("ascender", font->ascender, MEMBER_FLAGS);
    info->AddReal("size", font->size, MEMBER_FLAGS);
    info->AddInt("spriteIndex", font->spriteIndex, MEMBER_FLAGS);
    // With a page entry the glyphs lie on the entry's texture, and that number is reported instead
    // of the font's own.
    info->AddInt("texture", font->pageEntry != nullptr ? font->pageEntry->texture : font->texture, MEMBER_FLAGS);
    info->AddString("name", font->name.c_str(), MEMBER_FLAGS);
    info->AddBool("bold", font->bold, MEMBER_FLAGS);
    info->AddBool("italic", font->italic, MEMBER_FLAGS);
    RValue glyphs;
    WZObjectBase* table = NewStruct(glyphs);
    for (const FontGlyph* glyph : font->glyphs)
        AddGlyph(table, *font, *glyph);
    info->AddValue("glyphs", &glyphs, MEMBER_FLAGS);
}

void F_FontGetUvs(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CFontKR* font = FontOrRaise(args, NO_FONT_TEXTURE);
    if (font == nullptr)
        return;
    // The whole texture is the answer both for a font without a page entry and for a page that
    // cannot be acquired.
    double uvs[4] = {0, 0, 1, 1};
    const TPAGEntry* entry = font->pageEntry;
    if (const TextureEntry* page
        = entry != nullptr ? GR_Texture_Acquire(entry->texture, true, true, false, false) : nullptr) {
        // Texel sizes turn page pixels into UVs: with a texel width of 1/256, an entry at x 64
        // starts at 0.25. The order is left, top, right, bottom.
        uvs[0] = entry->x * page->texelWidth;
        uvs[1] = entry->y * page->texelHeight;
        uvs[2] = (entry->x + entry->targetWidth) * page->texelWidth;
        uvs[3] = (entry->y + entry->targetHeight) * page->texelHeight;
    }
    Array_CreateResult(result);
    for (const double uv : uvs)
        Array_Append(result, RValue(uv));
}

void F_FontGetTexture(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CFontKR* font = FontOrRaise(args, NO_FONT_TEXTURE);
    // Both forms come back as a pointer value: the handle of the page entry, or else the plain
    // texture number.
    if (font != nullptr)
        SetPointer(result, font->pageEntry != nullptr ? GR_TPAGEntry_Handle(font->pageEntry) : font->texture);
}

void F_FontCacheGlyph(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CFontKR* font = FontOrRaise(args, NO_FONT_TEXTURE);
    const FontGlyph* glyph = font != nullptr ? font->GetGlyph(static_cast<uint32_t>(WZGI32(args, 1))) : nullptr;
    if (glyph == nullptr)
        return;
    WZObjectBase* position = NewStruct(result);
    position->AddReal("x", PageX(*font, *glyph), MEMBER_FLAGS);
    position->AddReal("y", PageY(*font, *glyph), MEMBER_FLAGS);
}

void F_FontEnableSdf(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CFontKR* font = FontOrRaise(args, "font_enable_sdf() - font not found");
    if (font == nullptr)
        return;
    if (!font->IsFreeType()) {
        Error_Raise("font_enable_sdf() - SDF rendering can only be enabled for freetype fonts");
        return;
    }
    font->SetSDFEnabled(WZGB(args, 1));
}

void F_FontGetSdfEnabled(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Works for fonts of every kind; the answer is a real, 1 or 0.
    if (const CFontKR* font = FontOrRaise(args, "font_get_sdf_enabled() - font not found"))
        result = font->sdfEnabled ? 1.0 : 0.0;
}

void F_FontSdfSpread(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CFontKR* font = FontOrRaise(args, "font_sdf_spread() - font not found");
    if (font == nullptr)
        return;
    if (!font->IsFreeType()) {
        Error_Raise("font_sdf_spread() - SDF spread value can only be changed for freetype fonts");
        return;
    }
    const int spread = WZGI32(args, 1);
    // The casts let one comparison catch negative values too: -3 becomes 4294967293, far above 32.
    // Both bounds are themselves allowed.
    if (static_cast<unsigned>(spread) < SDF_SPREAD_MIN || static_cast<unsigned>(spread) > SDF_SPREAD_MAX) {
        // A value out of range is logged rather than raised, and the font keeps its spread.
        DebugConsole->Output("font_sdf_spread() - specified spread value %d out of range (must be between %d and %d)\n",
            spread, SDF_SPREAD_MIN, SDF_SPREAD_MAX);
        return;
    }
    font->SetSDFSpread(spread);
}

void F_FontGetSdfSpread(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // This is the font's own setting, not the one FreeType currently renders with, which all fonts
    // share.
    if (const CFontKR* font = FontOrRaise(args, "font_get_sdf_spread() - font not found"))
        result = static_cast<double>(font->sdfSpread);
}

void FontGraphics_InitFunctions()
{
// Expands to one Function_Add for each row of the list, so a new built-in needs just its row and
// its definition.
#define FONT_GRAPHICS_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    FONT_GRAPHICS_BUILTINS(FONT_GRAPHICS_REGISTER_BUILTIN)
#undef FONT_GRAPHICS_REGISTER_BUILTIN
}
