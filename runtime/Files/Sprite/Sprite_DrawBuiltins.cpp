/*
 * Turns script drawing calls into draw operations on a CSprite. A built-in converts its RValue
 * arguments, settles the frame number, looks the sprite up and, for forms with limits, asks
 * Refused before anything is drawn. The part, stretched and tiled pairs share one helper each; the
 * plain form passes white and the current draw alpha where the _ext form passes script arguments.
 * The GR_ functions do the same work from typed arguments. No state is kept here between calls:
 * results depend on the calling instance, the draw alpha and, for tiling, g_RunRoom.
 * SpriteDraw_InitFunctions registers the built-ins by name.
 */
#include "Files/Sprite/Sprite_DrawBuiltins.h"

#include <cmath>

#include "Files/Code/Arguments.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Instance/Instance.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Error.h"

namespace {

constexpr int WHITE = 0xFFFFFF;

// The calling instance, or null when self is none or a struct running a method.
const CInstance* Caller(CInstance* self)
{
    // The null test has to come first, because the kind is read through the pointer.
    return self != nullptr && Instance_AsObject(self)->objectKind == OBJECT_KIND_INSTANCE ? self : nullptr;
}

// Rule A: -1 (within 0.00001) takes the caller's image_index unrounded.
float FrameA(CInstance* self, float subimg)
{
    const CInstance* caller = Caller(self);
    // The tolerance lets a computed -1.000001 count as -1: with image_index 3.2 the result is 3.2.
    // Without a calling instance the -1 goes on to the sprite unchanged.
    return std::fabs(subimg + 1.0f) < 0.00001f && caller != nullptr ? caller->image_index : subimg;
}

// Rule B: exactly -1 takes floor(image_index); other negatives are wrapped by the sprite.
int FrameB(CInstance* self, int subimg)
{
    const CInstance* caller = Caller(self);
    // Floor, not truncation: image_index 2.7 gives 2, but -0.5 gives -1, which the sprite then
    // wraps to its last frame.
    return subimg == -1 && caller != nullptr ? static_cast<int>(std::floor(caller->image_index)) : subimg;
}

// The sprite to draw, or null after raising the missing-sprite error.
CSprite* Checked(int sprite)
{
    CSprite* record = Sprite_Get(sprite);
    // Callers still test the result for null and stop, so no draw depends on what Error_Raise does
    // to control flow.
    if (record == nullptr)
        Error_Raise("Trying to draw non-existing sprite.");
    return record;
}

// The kinds a form refuses: vector sprites (when refuseVector) and skeleton sprites, each with its text.
bool Refused(const CSprite& sprite, const char* form, bool refuseVector)
{
    // The form name goes into the text so that a script author sees which built-in refused. True
    // means the caller must return without drawing.
    if (refuseVector && sprite.type == SPRITE_TYPE_VECTOR) {
        Error_Raise("%s: not supported for vector sprites", form);
        return true;
    }
    if (sprite.type == SPRITE_TYPE_SKELETON) {
        Error_Raise("%s: not supported for skeleton based sprites", form);
        return true;
    }
    return false;
}

// Shared by draw_sprite_part and its _ext form. Arguments 2 to 7 mean the same in both; scale,
// colour and alpha come in as parameters because the plain form has no such arguments to read.
void DrawPart(CInstance* self, RValue* args, const char* form, float xscale, float yscale, int colour, float alpha)
{
    const int frame = FrameB(self, WZGI32(args, 1));
    CSprite* sprite = Checked(WZGI32(args, 0));
    if (sprite == nullptr || Refused(*sprite, form, true))
        return;
    sprite->DrawPart(frame, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6), WZGF(args, 7),
        xscale, yscale, colour, alpha);
}

// Vector sprites are let through here, unlike in DrawPart; skeleton sprites are refused. Arguments
// 2 to 5 are common to both stretched forms.
void DrawStretched(CInstance* self, RValue* args, const char* form, int colour, float alpha)
{
    const int frame = FrameB(self, WZGI32(args, 1));
    CSprite* sprite = Checked(WZGI32(args, 0));
    if (sprite == nullptr || Refused(*sprite, form, false))
        return;
    sprite->DrawStretched(frame, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), colour, alpha);
}

// Tiled over the whole current room; nothing at all without one.
void DrawTiled(CInstance* self, RValue* args, const char* form, float xscale, float yscale, int colour, float alpha)
{
    // Tested before the sprite is looked up, so without a room even a missing sprite raises no
    // error. The room's width and height are needed for the draw below.
    if (g_RunRoom == nullptr)
        return;
    const int frame = FrameB(self, WZGI32(args, 1));
    CSprite* sprite = Checked(WZGI32(args, 0));
    if (sprite == nullptr || Refused(*sprite, form, false))
        return;
    sprite->DrawTiled(frame, WZGF(args, 2), WZGF(args, 3), xscale, yscale, true, true, 0, 0,
        static_cast<float>(g_RunRoom->width), static_cast<float>(g_RunRoom->height), colour, alpha);
}

}  // namespace

// ---- Direct forms ----

void GR_Draw_Self(CInstance* self)
{
    // Needs a real instance, since its fields are read directly; F_Draw_Self makes sure of that
    // through Caller. image_index is passed as it is, so neither frame rule applies.
    CSprite* sprite = Checked(self->sprite_index);
    if (sprite != nullptr)
        sprite->Draw(self->image_index, self->x, self->y, self->image_xscale, self->image_yscale, self->image_angle,
            static_cast<int>(self->image_blend), self->image_alpha);
}

// The error here carries the sprite index, unlike the fixed text of Checked.
void GR_Draw_Sprite(CInstance* self, int sprite, float subimg, float x, float y)
{
    const float frame = FrameA(self, subimg);
    if (CSprite* record = Sprite_Get(sprite))
        record->DrawSimple(frame, x, y);
    else
        Error_Raise("Unable to render sprite %d\n", sprite);
}

// The colour is masked to its low 24 bits, so 0xFF0000FF is drawn as 0x0000FF; opacity comes from
// alpha alone.
void GR_Draw_Sprite_Ext(CInstance* self, int sprite, float subimg, float x, float y, float xscale, float yscale,
    float angle, int colour, float alpha)
{
    const float frame = FrameA(self, subimg);
    if (CSprite* record = Sprite_Get(sprite))
        record->Draw(frame, x, y, xscale, yscale, angle, colour & 0xFFFFFF, alpha);
    else
        Error_Raise("Unable to render sprite %d\n", sprite);
}

void GR_Draw_Sprite_Part(
    CInstance* self, int sprite, int subimg, float left, float top, float width, float height, float x, float y)
{
    const int frame = FrameB(self, subimg);
    // Drawn at scale 1 in white with the current draw alpha, as draw_sprite_part does.
    if (CSprite* record = Sprite_Get(sprite))
        record->DrawPart(frame, left, top, width, height, x, y, 1, 1, WHITE, GR_Draw_Get_Alpha());
    else
        Error_Raise("Unable to render sprite %d\n", sprite);
}

// ---- Built-ins ----

void F_Draw_Self(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    // A struct or no caller at all draws nothing and raises no error.
    if (Caller(self) != nullptr)
        GR_Draw_Self(self);
}

void F_Draw_Sprite(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    const float frame = FrameA(self, WZGF(args, 1));
    if (CSprite* sprite = Checked(WZGI32(args, 0)))
        sprite->DrawSimple(frame, WZGF(args, 2), WZGF(args, 3));
}

void F_Draw_Sprite_Ext(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    const float frame = FrameA(self, WZGF(args, 1));
    if (CSprite* sprite = Checked(WZGI32(args, 0)))
        sprite->Draw(frame, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6),
            WZGI32(args, 7) & 0xFFFFFF, WZGF(args, 8));
}

void F_Draw_Sprite_General(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    // Of the 16 arguments, 2 to 10 and 15 are read as floats and 11 to 14 as whole numbers; the
    // order must match DrawGeneral's parameters.
    const int frame = FrameB(self, WZGI32(args, 1));
    CSprite* sprite = Checked(WZGI32(args, 0));
    if (sprite == nullptr || Refused(*sprite, "draw_sprite_general", true))
        return;
    sprite->DrawGeneral(frame, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6), WZGF(args, 7),
        WZGF(args, 8), WZGF(args, 9), WZGF(args, 10), WZGI32(args, 11), WZGI32(args, 12), WZGI32(args, 13),
        WZGI32(args, 14), WZGF(args, 15));
}

void F_Draw_Sprite_Part(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    DrawPart(self, args, "draw_sprite_part", 1, 1, WHITE, GR_Draw_Get_Alpha());
}

void F_Draw_Sprite_Part_Ext(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    DrawPart(self, args, "draw_sprite_part_ext", WZGF(args, 8), WZGF(args, 9), WZGI32(args, 10), WZGF(args, 11));
}

void F_Draw_Sprite_Pos(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The subimg is taken as given: this form does not use rule B, so -1 does not stand for the
    // caller's image_index.
    const int frame = WZGI32(args, 1);
    CSprite* sprite = Checked(WZGI32(args, 0));
    if (sprite == nullptr || Refused(*sprite, "draw_sprite_pos", true))
        return;
    sprite->DrawPos(frame, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6), WZGF(args, 7),
        WZGF(args, 8), WZGF(args, 9), static_cast<int>(0xFFFFFFFFu), WZGF(args, 10));
}

void F_Draw_Sprite_Stretched(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    DrawStretched(self, args, "draw_sprite_stretched", WHITE, GR_Draw_Get_Alpha());
}

void F_Draw_Sprite_Stretched_Ext(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    DrawStretched(self, args, "draw_sprite_stretched_ext", WZGI32(args, 6), WZGF(args, 7));
}

void F_Draw_Sprite_Tiled(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    DrawTiled(self, args, "draw_sprite_tiled", 1, 1, WHITE, GR_Draw_Get_Alpha());
}

void F_Draw_Sprite_Tiled_Ext(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    DrawTiled(self, args, "draw_sprite_tiled_ext", WZGF(args, 4), WZGF(args, 5), WZGI32(args, 6), WZGF(args, 7));
}

void SpriteDraw_InitFunctions()
{
// Each row of SPRITE_DRAW_BUILTINS becomes one Function_Add call. The header declares the handlers
// from the same table, so a new row covers both. The handlers ignore their count parameter, so a
// row's count must cover the highest index read: draw_sprite_part_ext reads up to args[11] and is
// registered with 12.
#define SPRITE_DRAW_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SPRITE_DRAW_BUILTINS(SPRITE_DRAW_REGISTER_BUILTIN)
#undef SPRITE_DRAW_REGISTER_BUILTIN
}
