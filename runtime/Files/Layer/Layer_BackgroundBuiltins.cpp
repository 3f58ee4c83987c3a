/*
 * Creates, deletes, finds and edits the background elements of a room's layers for scripts. Each
 * call presets its result, checks the argument count and then looks its layer or element up afresh
 * in the target room, so no pointer is kept from one call to the next. A setter or getter is a
 * small lambda over the settings, handed to Set or Get, which run it only once FindSettings has
 * returned the settings of a matching element. Setters leave -1 as the result even after a
 * successful store, so that value says nothing about whether the element was found.
 */
#include "Files/Layer/Layer_BackgroundBuiltins.h"

#include <strings.h>

#include <memory>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_DS.h"
#include "Files/Layer/Layer_Arguments.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Error.h"

namespace {

using Settings = CLayerBackgroundSettings;

// The pointer is borrowed from the element's unique_ptr, so it is for use within the current call
// and must not be kept past the deletion of the element. Null covers an unknown id, an element of
// another kind and a background that has no settings.
Settings* FindSettings(RValue* args)
{
    // The kind is compared before the downcast, because one id lookup serves elements of different
    // types.
    auto* element
        = Layer_ElementOfKind<CLayerBackgroundElement>(Layer_TargetRoom(), WZGI32(args, 0), LAYER_ELEMENT_BACKGROUND);
    return element != nullptr ? element->settings.get() : nullptr;
}

// Preset -1 and the count; the settings of the element, or null.
Settings* Begin(RValue& result, int argc, RValue* args, int expected, const char* name)
{
    result = -1.0;
    // The first argument is read only after the count matched, so a call without arguments does
    // not touch the array. Null means either a wrong count, already reported, or a missing
    // element, which is not reported.
    return Layer_CountIs(argc, expected, name) ? FindSettings(args) : nullptr;
}

// The second argument is converted inside the store, so for a missing element its value is not
// looked at.
template <typename Store>
void Set(RValue& result, int argc, RValue* args, const char* name, Store store)
{
    if (Settings* settings = Begin(result, argc, args, 2, name))
        store(*settings, args);
}

// A getter keeps -1 after a failed count check and its second preset for a missing element.
template <typename Field>
void Get(RValue& result, int argc, RValue* args, const char* name, double missing, Field field)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, name))
        return;
    // The count is right from here on, so the preset changes: layer_background_get_alpha gives 0
    // for an unknown id, but -1 when it is called without arguments.
    result = missing;
    if (const Settings* settings = FindSettings(args))
        result = static_cast<double>(field(*settings));
}

}  // namespace

// Gives the id of the new element, or -1 after a wrong count or a missing layer. Nothing is taken
// from the pool until the layer is found, so the early returns have nothing to give back.
void F_Layer_Background_Create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 2, "layer_background_create"))
        return;
    RoomLayers* room = Layer_TargetRoom();
    CLayer* layer = Layer_FromArgument(room, args, 0);
    // A missing layer is a runtime error here, while the setters and getters pass over a missing
    // element in silence.
    if (layer == nullptr) {
        Error_Raise("layer_background_create() - could not find specified layer in current room");
        return;
    }
    CLayerBackgroundElement* element = Layer_Pools().backgrounds.Take();
    // The settings are made new for each element, so the fields other than the sprite start at
    // their defaults. The sprite index is stored without a lookup; -1 is accepted.
    element->settings = std::make_unique<Settings>();
    element->settings->sprite = WZGI32(args, 1);
    result = static_cast<double>(Layer_AddElement(room, layer, element));
    // Stays false when the target room is not the running one.
    element->built = Layer_IsCurrentRoom(room);
}

// The result is -1 whether or not an element was deleted.
void F_Layer_Background_Destroy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (Layer_CountIs(argc, 1, "layer_background_destroy"))
        Layer_DeleteElement(Layer_TargetRoom(), WZGI32(args, 0), true, false);
}

// Asks about one layer, not the whole room: a background on another layer gives 0, and so do a
// wrong count and a missing layer.
void F_Layer_Background_Exists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0.0;
    if (!Layer_CountIs(argc, 2, "layer_background_exists"))
        return;
    const CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0);
    if (layer == nullptr)
        return;
    const int32_t id = WZGI32(args, 1);
    // The first element with the id decides; if it is of another kind, the walk ends with 0.
    for (const CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
        if (element->id == id) {
            result = element->kind == LAYER_ELEMENT_BACKGROUND ? 1.0 : 0.0;
            return;
        }
}

// The background the room data gave the layer carries the layer's name; one a script made has none.
void F_Layer_Background_Get_Id(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, "layer_background_get_id"))
        return;
    const CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0);
    // The loop dereferences the layer's name, so a layer without one has to leave here with -1.
    if (layer == nullptr || !layer->name)
        return;
    // Elements without a name are passed over, since strcasecmp must not be given null. The first
    // name that matches ends the search even when its element is of another kind, and the result
    // then stays -1.
    for (const CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
        if (element->name != nullptr && strcasecmp(element->name, layer->name->c_str()) == 0) {
            if (element->kind == LAYER_ELEMENT_BACKGROUND)
                result = static_cast<double>(element->id);
            return;
        }
}

void F_Layer_Background_Visible(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_background_visible", [](Settings& s, RValue* a) { s.visible = WZGB(a, 1); });
}

void F_Layer_Background_HTiled(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_background_htiled", [](Settings& s, RValue* a) { s.htiled = WZGB(a, 1); });
}

void F_Layer_Background_VTiled(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_background_vtiled", [](Settings& s, RValue* a) { s.vtiled = WZGB(a, 1); });
}

void F_Layer_Background_Stretch(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_background_stretch", [](Settings& s, RValue* a) { s.stretch = WZGB(a, 1); });
}

void F_Layer_Background_XScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_background_xscale", [](Settings& s, RValue* a) { s.xscale = WZGF(a, 1); });
}

void F_Layer_Background_YScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_background_yscale", [](Settings& s, RValue* a) { s.yscale = WZGF(a, 1); });
}

// All 32 bits are kept: the draw uses the low 24 as the colour.
void F_Layer_Background_Blend(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_background_blend", [](Settings& s, RValue* a) { s.blend = WZGI32(a, 1); });
}

void F_Layer_Background_Alpha(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_background_alpha", [](Settings& s, RValue* a) { s.alpha = WZGF(a, 1); });
}

// Wrapped over the sprite's frames; a sprite without frames (or none at all) takes the value as given.
void F_Layer_Background_Index(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_background_index", [](Settings& s, RValue* a) {
        // With 4 frames, 7.5 is stored as 3.5 and -1 as 3. The wrap uses the sprite set at this
        // moment, so when a script changes both, the sprite has to be set before the index.
        const CSprite* sprite = Sprite_Get(s.sprite);
        const float frames = sprite != nullptr ? static_cast<float>(sprite->frameCount) : 0.0f;
        s.imageIndex = Math_WrapFloat(WZGF(a, 1), frames);
    });
}

void F_Layer_Background_Speed(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_background_speed", [](Settings& s, RValue* a) { s.imageSpeed = WZGF(a, 1); });
}

// The sprite is not compared with the sprite table; the image index stays.
void F_Layer_Background_Sprite(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "layer_background_sprite", [](Settings& s, RValue* a) { s.sprite = WZGI32(a, 1); });
}

void F_Layer_Background_Get_Visible(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // A missing element reads as visible, the same answer a new background gives.
    Get(result, argc, args, "layer_background_get_visible", 1.0, [](const Settings& s) { return s.visible ? 1 : 0; });
}

void F_Layer_Background_Get_HTiled(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_background_get_htiled", 0.0, [](const Settings& s) { return s.htiled ? 1 : 0; });
}

void F_Layer_Background_Get_VTiled(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_background_get_vtiled", 0.0, [](const Settings& s) { return s.vtiled ? 1 : 0; });
}

void F_Layer_Background_Get_Stretch(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_background_get_stretch", 0.0, [](const Settings& s) { return s.stretch ? 1 : 0; });
}

void F_Layer_Background_Get_XScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The preset for a missing element is the neutral scale 1, not 0.
    Get(result, argc, args, "layer_background_get_xscale", 1.0, [](const Settings& s) { return s.xscale; });
}

void F_Layer_Background_Get_YScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_background_get_yscale", 1.0, [](const Settings& s) { return s.yscale; });
}

void F_Layer_Background_Get_Blend(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The cast to unsigned comes before the one to double in Get, so a blend with all 32 bits set
    // reads as 4294967295 and not as -1.
    Get(result, argc, args, "layer_background_get_blend", 0.0,
        [](const Settings& s) { return static_cast<uint32_t>(s.blend); });
}

void F_Layer_Background_Get_Alpha(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_background_get_alpha", 0.0, [](const Settings& s) { return s.alpha; });
}

void F_Layer_Background_Get_Index(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_background_get_index", -1.0, [](const Settings& s) { return s.imageIndex; });
}

void F_Layer_Background_Get_Speed(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "layer_background_get_speed", 0.0, [](const Settings& s) { return s.imageSpeed; });
}

void F_Layer_Background_Get_Sprite(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // A stored sprite of -1 reads the same as a missing element or a wrong count.
    Get(result, argc, args, "layer_background_get_sprite", -1.0, [](const Settings& s) { return s.sprite; });
}
