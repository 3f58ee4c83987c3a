/*
 * Draws the current room for one view and supplies the drawing of several kinds of layer element.
 * DrawTheRoom clears the target and brackets the layer walk with the Draw Begin and Draw End
 * passes. The walk handles instances itself and sends other elements through a table indexed by
 * kind, which Draw_InstallElementDraws fills; until that has run, the kinds it registers have no
 * entry from here. Scripts and effect callbacks run in the middle of the walk, so depth, shader
 * and effect host are set up and undone layer by layer in a fixed nesting. The clip array is left,
 * top, right, bottom throughout.
 */
#include "Files/Draw/Draw_Layers.h"

#include <algorithm>

#include "Files/Value/Error.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Draw/Draw_Events.h"
#include "Files/Draw/Draw_Sequences.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics/Graphics_TilemapDraw.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Instance/Instance.h"
#include "Files/Layer/Layer_DrawTable.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/ParticleSystem/Particle_Draw.h"
#include "Files/Base/GC.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Instances with both bits are drawn by their sequence's instance track, not by the walk.
constexpr uint32_t SEQUENCE_DRAWN_BITS = 0x800000u | 0x1000000u;

void DrawInstance(CInstance* instance)
{
    // The masked value is compared with the whole mask: an instance holding just one of the two
    // bits is still drawn here.
    if (Draw_IsDrawable(instance) && (instance->flags & SEQUENCE_DRAWN_BITS) != SEQUENCE_DRAWN_BITS)
        Draw_InstanceItself(instance);
}

// Clamping first keeps the result within 0 to 255, so it can be shifted into a colour without
// spilling. The product is truncated, not rounded: 0.5 gives 127.
uint32_t AlphaByte(float alpha) { return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f); }

// The whole target in one colour: every matrix the identity, no culling, no fog.
void FillTarget(const CLayerBackgroundSettings& settings)
{
    // Other elements still to be drawn need the view's matrices, so they are copied out here and
    // put back at the end.
    float world[16], view[16], projection[16], identity[16];
    Graphics::GetMatrix(MATRIX_WORLD, world);
    Graphics::GetMatrix(MATRIX_VIEW, view);
    Graphics::GetMatrix(MATRIX_PROJECTION, projection);
    for (int index = 0; index < 16; ++index)
        identity[index] = index % 5 == 0 ? 1.0f : 0.0f;
    // With identity matrices the corners below are already clip-space positions, so -1 to 1 covers
    // the whole target whatever view is set.
    Graphics::SetMatrices(identity, identity, identity);
    g_RenderStateManager.PushState();
    g_RenderStateManager.SetRenderState(RS_CULLMODE, 0);
    g_RenderStateManager.SetRenderState(RS_FOGENABLE, 0);
    // Alpha goes in the top byte and the blend colour keeps its low 24 bits: alpha 0.5 with blend
    // 0x0000FF gives 0x7F0000FF.
    const uint32_t colour = (AlphaByte(settings.alpha) << 24) | (static_cast<uint32_t>(settings.blend) & 0xFFFFFFu);
    constexpr int TRIANGLE_STRIP = 5;
    // When no vertices can be had the fill is left out, but the matrices and render state are
    // still restored below.
    if (auto* vertices = primitives::Alloc<primitives::ColouredVertex>(TRIANGLE_STRIP, 4)) {
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (int index = 0; index < 4; ++index)
            vertices[index] = {corners[index][0], corners[index][1], 1.0f, colour};
    }
    // The strip has only been queued so far. It is flushed before the old matrices and state
    // return, so that it is drawn under the ones set above.
    Graphics::FlushBatch();
    Graphics::SetMatrices(world, view, projection);
    g_RenderStateManager.PopState();
}

}  // namespace

void Draw_InstanceItself(CInstance* instance)
{
    // A Draw event replaces the default drawing: the function returns after it, and the sprite
    // then appears only if the event draws it.
    if (instance->object != nullptr && instance->object->HasEvent(EVENT_DRAW, DRAW_EVENT_DRAW)) {
        Event_Perform(instance, instance, EVENT_DRAW, DRAW_EVENT_DRAW);
        return;
    }
    CSprite* sprite = Sprite_Get(instance->sprite_index);
    if (sprite == nullptr)
        return;
    if ((instance->flags & INSTANCE_FLAG_SIMPLE_DRAW) != 0)
        sprite->DrawInstanceSimple(instance);
    else
        sprite->DrawInstance(instance);
}

void Layer_DrawBackground(const float clip[4], CLayer* layer, CLayerElement* element)
{
    const CLayerBackgroundSettings* settings = static_cast<CLayerBackgroundElement*>(element)->settings.get();
    if (settings == nullptr || !settings->visible)
        return;
    CSprite* sprite = Sprite_Get(settings->sprite);
    // The fill uses just the blend and alpha settings; the layer's offset, the scales and the clip
    // have no effect on it.
    if (sprite == nullptr) {
        FillTarget(*settings);
        return;
    }
    float xscale = settings->xscale, yscale = settings->yscale;
    // Stretching replaces the configured scales: a 256-pixel sprite in a 1024-pixel room gets a
    // scale of 4. The size tests keep the divisions away from zero.
    if (settings->stretch && g_RunRoom != nullptr && sprite->width > 0 && sprite->height > 0) {
        xscale = static_cast<float>(g_RunRoom->width) / static_cast<float>(sprite->width);
        yscale = static_cast<float>(g_RunRoom->height) / static_cast<float>(sprite->height);
    }
    if (sprite->NineSliceEnabled())
        Error_Raise("Background can't draw sprites that have nine-slice drawing enabled\n");
    // The tiling should start at the layer's position, not at the sprite's origin. The origin
    // belongs to the sprite that other users share, so it is zeroed just for this call and then
    // put back.
    const int32_t originX = sprite->xOrigin, originY = sprite->yOrigin;
    sprite->xOrigin = sprite->yOrigin = 0;
    // The clip's right and bottom become a width and height: {100, 50, 740, 530} is passed as 100,
    // 50, 640, 480.
    sprite->DrawTiled(static_cast<int>(settings->imageIndex), layer->x, layer->y, xscale, yscale, settings->htiled,
        settings->vtiled, clip[0], clip[1], clip[2] - clip[0], clip[3] - clip[1], settings->blend, settings->alpha);
    sprite->xOrigin = originX;
    sprite->yOrigin = originY;
}

void Layer_DrawSprite(const float*, CLayer* layer, CLayerElement* element)
{
    const auto* placed = static_cast<CLayerSpriteElement*>(element);
    if (CSprite* sprite = Sprite_Get(placed->sprite))
        sprite->Draw(placed->imageIndex, placed->x + layer->x, placed->y + layer->y, placed->xscale, placed->yscale,
            placed->angle, placed->blend, placed->alpha);
}

void Layer_DrawTile(const float clip[4], CLayer* layer, CLayerElement* element)
{
    const auto* tile = static_cast<CLayerTileElement*>(element);
    CSprite* sprite = tile->visible ? Sprite_Get(tile->sprite) : nullptr;
    if (sprite == nullptr)
        return;
    // Culled by the tile's own box, before the layer's offsets move it.
    const float farX = tile->x + static_cast<float>(tile->width) * tile->xscale;
    // A negative scale puts the far corner before the near one, hence the min and max below: x
    // 100, width 32 and scale -1 give a box from 68 to 100.
    const float farY = tile->y + static_cast<float>(tile->height) * tile->yscale;
    if (clip[2] < std::min(tile->x, farX) || clip[3] < std::min(tile->y, farY) || std::max(tile->x, farX) < clip[0]
        || std::max(tile->y, farY) < clip[1])
        return;
    sprite->DrawPart(0, static_cast<float>(tile->sourceLeft), static_cast<float>(tile->sourceTop),
        static_cast<float>(tile->width), static_cast<float>(tile->height), tile->x + layer->x, tile->y + layer->y,
        tile->xscale, tile->yscale, tile->blend, tile->alpha);
}

void Draw_InstallElementDraws()
{
    Layer_SetElementDraw(LAYER_ELEMENT_BACKGROUND, Layer_DrawBackground);
    Layer_SetElementDraw(LAYER_ELEMENT_SPRITE, Layer_DrawSprite);
    Layer_SetElementDraw(LAYER_ELEMENT_TILE, Layer_DrawTile);
    Layer_SetElementDraw(LAYER_ELEMENT_SEQUENCE, Layer_DrawSequence);
    Layer_SetElementDraw(LAYER_ELEMENT_PARTICLE, Particle_DrawElement);
    // The table's signature carries no depth, so the lambda reads the current one when it is
    // called, after the walk has set it for the layer.
    Layer_SetElementDraw(LAYER_ELEMENT_TILEMAP, [](const float*, CLayer* layer, CLayerElement* element) {
        Layer_DrawTilemapElement(layer, element, static_cast<float>(Draw_GetCurrentDepth()));
    });
}

void Draw_LayerElements(const float clip[4])
{
    CRoom* room = g_RunRoom;
    if (room == nullptr)
        return;
    for (CLayer* layer = room->layers.list.tail; layer != nullptr; layer = layer->previous) {
        if (!layer->visible)
            continue;
        // Set before the effect callback and scripts, so that whatever they draw also gets this
        // layer's depth.
        Draw_SetLayerDepth(layer);
        // The end goes to the host the begin went to, whatever the layer's scripts do to its effect.
        WZObjectBase* effect = Layer_EffectHost(layer);
        // The temporary root keeps the host alive until its layer_end call, even if a script drops
        // the layer's own reference to it. The push and the pop are both made under this same
        // test.
        if (effect != nullptr) {
            GC_PushTempRoot(effect);
            Layer_RunEffectCallback(layer, effect, "layer_begin", EVENT_DRAW, DRAW_EVENT_DRAW);
        }
        // Set after the effect's begin and cleared before its end, so the layer's scripts and
        // elements run under the shader while the effect's callbacks stay outside it.
        if (layer->shader != -1)
            Shader_Set(layer->shader);
        Layer_RunScript(layer, layer->beginScript, EVENT_DRAW, DRAW_EVENT_DRAW);
        for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
            if (element->kind != LAYER_ELEMENT_INSTANCE) {
                if (LayerElementDraw draw = Layer_GetElementDraw(element->kind))
                    draw(clip, layer, element);
                continue;
            }
            CInstance* instance = static_cast<CLayerInstanceElement*>(element)->instance;
            if (instance == nullptr)
                continue;
            if ((instance->flags & INSTANCE_FLAG_DEACTIVATED) != 0)
                break;
            DrawInstance(instance);
        }
        Layer_RunScript(layer, layer->endScript, EVENT_DRAW, DRAW_EVENT_DRAW);
        if (layer->shader != -1)
            Shader_Set(-1);
        if (effect != nullptr) {
            Layer_RunEffectCallback(layer, effect, "layer_end", EVENT_DRAW, DRAW_EVENT_DRAW);
            GC_PopTempRoots(1);
        }
    }
    Graphics::FlushBatch();
}

void DrawTheRoom(const float clip[4])
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_DRAW_THE_ROOM);
    Draw_SetViewBounds(clip);
    const CRoom* room = g_RunRoom;
    if (room != nullptr) {
        // Without clearDisplay or showColour the target keeps its contents. Either one adds the
        // bits of 6, while bit 1 comes from showColour alone: clearDisplay by itself clears with
        // 6, and showColour with 7.
        int planes = room->clearDisplay ? 2 : 0;
        uint32_t colour = 0;
        if (room->showColour) {
            planes |= 1;
            // The top byte is forced to full alpha, so a room colour of 0x336699 clears to
            // 0xFF336699.
            colour = 0xFF000000u | (static_cast<uint32_t>(room->colour) & 0xFFFFFFu);
        }
        if (planes != 0)
            Graphics::Clear(colour, 1.0f, 0, planes | 6);
    }
    Draw_EventPass(clip, EVENT_DRAW, DRAW_EVENT_BEGIN, false);
    Draw_LayerElements(clip);
    Draw_EventPass(clip, EVENT_DRAW, DRAW_EVENT_END, false);
}
