#include "Files/Layer/Layer_SpriteElementBuiltins.h"

#include <strings.h>

#include "Files/Layer/Layer_Arguments.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Value/Error.h"

namespace {

using Sprite = CLayerSpriteElement;

Sprite* Find(RValue* args) { return Layer_ElementArgument<Sprite>(args, LAYER_ELEMENT_SPRITE); }

// Values are stored without range limits.
template <typename Store>
void Set(RValue& result, int argc, RValue* args, const char* name, Store store)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 2, name))
        return;
    if (Sprite* element = Find(args))
        store(*element, args);
}

// -1 after a wrong count; the getter's own value for a missing element.
template <typename Field>
void Get(RValue& result, int argc, RValue* args, const char* name, double missing, Field field)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, name))
        return;
    result = missing;
    if (const Sprite* element = Find(args))
        result = static_cast<double>(field(*element));
}

}  // namespace

void F_Layer_Sprite_Create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 4, "layer_sprite_create"))
        return;
    RoomLayers* room = Layer_TargetRoom();
    CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr) {
        Error_Raise("layer_sprite_create() - could not find specified layer in current room\n");
        return;
    }
    Sprite* element = Layer_Pools().sprites.Take();
    element->sprite = WZGI32(args, 3);
    element->x = WZGF(args, 1);
    element->y = WZGF(args, 2);
    result = static_cast<double>(Layer_AddElement(room, layer, element));
    element->built = Layer_IsCurrentRoom(room);
}

void F_Layer_Sprite_Destroy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (Layer_CountIs(argc, 1, "layer_sprite_destroy"))
        Layer_DeleteElement(Layer_TargetRoom(), WZGI32(args, 0), true, false);
}

void F_Layer_Sprite_Exists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0.0;
    if (!Layer_CountIs(argc, 2, "layer_sprite_exists"))
        return;
    if (const CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0))
        result = Layer_FirstWithIdIs(layer, WZGI32(args, 1), LAYER_ELEMENT_SPRITE) ? 1.0 : 0.0;
}

// Only sprite elements a room brought carry names.
void F_Layer_Sprite_Get_Id(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 2, "layer_sprite_get_id"))
        return;
    const CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0);
    const char* name = layer != nullptr ? WZGS(args, 1) : nullptr;
    if (name == nullptr)
        return;
    for (const CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
        if (element->name != nullptr && strcasecmp(element->name, name) == 0) {
            if (element->kind == LAYER_ELEMENT_SPRITE)
                result = static_cast<double>(element->id);
            return;
        }
}

void F_Layer_Sprite_Change(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_sprite_change", [](Sprite& s, RValue* a) { s.sprite = WZGI32(a, 1); });
}

// Sprites here play no sequences, so the index is stored as given; the result is always 0.
void F_Layer_Sprite_Index(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0.0;
    if (!Layer_CountIs(argc, 2, "layer_sprite_index"))
        return;
    if (Sprite* element = Find(args))
        element->imageIndex = WZGF(args, 1);
}

void F_Layer_Sprite_Speed(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_sprite_speed", [](Sprite& s, RValue* a) { s.imageSpeed = WZGF(a, 1); });
}

void F_Layer_Sprite_XScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_sprite_xscale", [](Sprite& s, RValue* a) { s.xscale = WZGF(a, 1); });
}

void F_Layer_Sprite_YScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_sprite_yscale", [](Sprite& s, RValue* a) { s.yscale = WZGF(a, 1); });
}

void F_Layer_Sprite_Angle(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_sprite_angle", [](Sprite& s, RValue* a) { s.angle = WZGF(a, 1); });
}

void F_Layer_Sprite_Blend(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_sprite_blend", [](Sprite& s, RValue* a) { s.blend = WZGI32(a, 1); });
}

void F_Layer_Sprite_Alpha(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_sprite_alpha", [](Sprite& s, RValue* a) { s.alpha = WZGF(a, 1); });
}

void F_Layer_Sprite_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_sprite_x", [](Sprite& s, RValue* a) { s.x = WZGF(a, 1); });
}

void F_Layer_Sprite_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_sprite_y", [](Sprite& s, RValue* a) { s.y = WZGF(a, 1); });
}

void F_Layer_Sprite_Get_Sprite(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_sprite_get_sprite", -1.0, [](const Sprite& s) { return s.sprite; });
}

void F_Layer_Sprite_Get_Index(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_sprite_get_index", -1.0, [](const Sprite& s) { return s.imageIndex; });
}

void F_Layer_Sprite_Get_Speed(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_sprite_get_speed", 0.0, [](const Sprite& s) { return s.imageSpeed; });
}

void F_Layer_Sprite_Get_XScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_sprite_get_xscale", 1.0, [](const Sprite& s) { return s.xscale; });
}

void F_Layer_Sprite_Get_YScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_sprite_get_yscale", 1.0, [](const Sprite& s) { return s.yscale; });
}

void F_Layer_Sprite_Get_Angle(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_sprite_get_angle", 0.0, [](const Sprite& s) { return s.angle; });
}

void F_Layer_Sprite_Get_Blend(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_sprite_get_blend", 0.0,
        [](const Sprite& s) { return static_cast<uint32_t>(s.blend); });
}

void F_Layer_Sprite_Get_Alpha(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_sprite_get_alpha", 0.0, [](const Sprite& s) { return s.alpha; });
}

void F_Layer_Sprite_Get_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_sprite_get_x", 0.0, [](const Sprite& s) { return s.x; });
}

void F_Layer_Sprite_Get_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_sprite_get_y", 0.0, [](const Sprite& s) { return s.y; });
}
