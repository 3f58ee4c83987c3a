// Each built-in presets its result, checks its count, then works on the target room's layer; a
// missing room or layer leaves the preset, silently or with the debug-console line its row names.

#include "Files/Layer/Layer_PropertyBuiltins.h"

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Layer/Layer_Arguments.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Scripts.h"
#include "Files/Value/Error.h"

namespace {

constexpr double NO_INSTANCE = -4.0;
constexpr uint64_t INSTANCE_REFERENCE_BITS = 0x7FF8000000000000ull;

// Preset, count, then the layer; null when any of them fails.
CLayer* Begin(RValue& result, double preset, int argc, RValue* args, int expected, const char* name)
{
    result = preset;
    return Layer_CountIs(argc, expected, name) ? Layer_FromArgument(Layer_TargetRoom(), args, 0) : nullptr;
}

template <typename Field>
void Read(RValue& result, int argc, RValue* args, double preset, const char* name, Field field)
{
    if (const CLayer* layer = Begin(result, preset, argc, args, 1, name))
        result = static_cast<double>(field(*layer));
}

void Store(RValue& result, int argc, RValue* args, const char* name, float CLayer::*field)
{
    if (CLayer* layer = Begin(result, -1.0, argc, args, 2, name))
        layer->*field = WZGF(args, 1);
}

// The element of an id in the target room, or null after the built-in's console line.
CLayerElement* ElementOrLine(RValue& result, int argc, RValue* args, const char* name)
{
    result = -1.0;
    if (argc != 1) {
        Error_Raise("%s() - takes a single parameter", name);
        return nullptr;
    }
    RoomLayers* room = Layer_TargetRoom();
    if (room == nullptr) {
        DebugConsole->Output("%s() - room is invalid\n", name);
        return nullptr;
    }
    CLayerElement* element = Layer_FindElement(room, WZGI32(args, 0), nullptr);
    if (element == nullptr)
        DebugConsole->Output("%s() - can't find specified element\n", name);
    return element;
}

// The value is checked before anything is stored; a runnable script makes sure the instance that
// script-index layer scripts run with exists.
void SetScript(RValue& result, int argc, RValue* args, const char* name, bool (*set)(CLayer*, const RValue&),
    bool (*runnable)(const CLayer*))
{
    if (CLayer* layer = Begin(result, -1.0, argc, args, 2, name);
        layer != nullptr && set(layer, args[1]) && runnable(layer))
        Layer_EnsureScriptInstance();
}

void GetScript(RValue& result, int argc, RValue* args, const char* name, RValue CLayer::*field)
{
    if (const CLayer* layer = Begin(result, -1.0, argc, args, 1, name))
        result = layer->*field;
}

}  // namespace

// The argument is always a name: a number stands for its text.
void F_Layer_Get_Id(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, "layer_get_id"))
        return;
    if (const CLayer* layer = Layer_FindByName(Layer_TargetRoom(), WZGS(args, 0)))
        result = static_cast<double>(layer->id);
}

void F_Layer_Exists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (Begin(result, 0.0, argc, args, 1, "layer_exists") != nullptr)
        result = 1.0;
}

void F_Layer_Get_Name(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 1) {
        Error_Raise("layer_get_name() - takes a layer name or ID");
        return;
    }
    if (const CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0))
        RValue::SetString(&result, layer->name ? layer->name->c_str() : "");
}

void F_Layer_Get_Depth(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, "layer_get_depth"))
        return;
    const CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0);
    if (layer == nullptr)
        DebugConsole->Output("layer_get_depth() - layer not found in current room\n");
    else
        result = static_cast<double>(layer->depth);
}

void F_Layer_Set_Visible(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 2, "layer_set_visible"))
        return;
    CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0);
    if (layer == nullptr)
        DebugConsole->Output("layer_set_visible() - could not find specified layer in current room\n");
    else
        layer->visible = WZGB(args, 1);
}

void F_Layer_Get_Visible(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0.0;
    if (!Layer_CountIs(argc, 1, "layer_get_visible"))
        return;
    const CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0);
    if (layer == nullptr)
        DebugConsole->Output("layer_get_visible() - could not find specified layer in current room\n");
    else
        result = layer->visible ? 1.0 : 0.0;
}

void F_Layer_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Store(result, argc, args, "layer_x", &CLayer::x);
}

void F_Layer_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Store(result, argc, args, "layer_y", &CLayer::y);
}

void F_Layer_HSpeed(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Store(result, argc, args, "layer_hspeed", &CLayer::hspeed);
}

void F_Layer_VSpeed(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Store(result, argc, args, "layer_vspeed", &CLayer::vspeed);
}

void F_Layer_Get_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Read(result, argc, args, 0.0, "layer_get_x", [](const CLayer& layer) { return layer.x; });
}

void F_Layer_Get_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Read(result, argc, args, 0.0, "layer_get_y", [](const CLayer& layer) { return layer.y; });
}

void F_Layer_Get_HSpeed(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Read(result, argc, args, 0.0, "layer_get_hspeed", [](const CLayer& layer) { return layer.hspeed; });
}

void F_Layer_Get_VSpeed(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Read(result, argc, args, 0.0, "layer_get_vspeed", [](const CLayer& layer) { return layer.vspeed; });
}

// The index is not compared with the shader table: the draw pass skips one that names nothing.
void F_Layer_Shader(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CLayer* layer = Begin(result, -1.0, argc, args, 2, "layer_shader"))
        layer->shader = WZGI32(args, 1);
}

void F_Layer_Get_Shader(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Read(result, argc, args, -1.0, "layer_get_shader", [](const CLayer& layer) { return layer.shader; });
}

void F_Layer_Script_Begin(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetScript(result, argc, args, "layer_script_begin", Layer_SetBeginScript, Layer_HasBeginScript);
}

void F_Layer_Script_End(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetScript(result, argc, args, "layer_script_end", Layer_SetEndScript, Layer_HasEndScript);
}

void F_Layer_Get_Script_Begin(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetScript(result, argc, args, "layer_get_script_begin", &CLayer::beginScript);
}

void F_Layer_Get_Script_End(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetScript(result, argc, args, "layer_get_script_end", &CLayer::endScript);
}

// Stored unchecked; an index that names no room leaves the built-ins on the current room.
void F_Layer_Set_Target_Room(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Layer_Globals().targetRoom = WZGI32(args, 0);
}

void F_Layer_Get_Target_Room(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Layer_Globals().targetRoom);
}

void F_Layer_Reset_Target_Room(RValue&, CInstance*, CInstance*, int, RValue*) { Layer_Globals().targetRoom = -1; }

void F_Layer_Get_Element_Type(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CLayerElement* element = ElementOrLine(result, argc, args, "layer_get_element_type"))
        result = static_cast<double>(element->kind);
}

void F_Layer_Get_Element_Layer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const CLayerElement* element = ElementOrLine(result, argc, args, "layer_get_element_layer");
    if (element == nullptr)
        return;
    if (element->layer == nullptr)
        DebugConsole->Output("layer_get_element_layer() - element is not on a valid layer\n");
    else
        result = static_cast<double>(element->layer->id);
}

// The id the element holds, whether or not such an instance still exists.
void F_Layer_Instance_Get_Instance(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = NO_INSTANCE;
    if (!Layer_CountIs(argc, 1, "layer_instance_get_instance"))
        return;
    const auto* element
        = Layer_ElementOfKind<CLayerInstanceElement>(Layer_TargetRoom(), WZGI32(args, 0), LAYER_ELEMENT_INSTANCE);
    if (element == nullptr)
        return;
    result.v64 = static_cast<int64_t>(static_cast<uint64_t>(int64_t{element->instanceId}) | INSTANCE_REFERENCE_BITS);
    result.flags = 0;
    result.kind = VALUE_REF;
}
