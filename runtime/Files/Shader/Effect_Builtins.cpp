/*
 * Connects the script functions for effects to EffectInstance and to the layer operations. Each
 * function presets its result, checks the argument count and then resolves its arguments, and a
 * failed check ends the call with that preset result. A wrong count or an argument that is not an
 * effect raises a script error. Setters leave the preset result in place on success too, so
 * scripts learn nothing from it.
 */
#include "Files/Shader/Effect_Builtins.h"

#include "Files/Code/Arguments.h"
#include "Files/Layer/Layer_Arguments.h"
#include "Files/Shader/EffectParameters.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

namespace {

// Raises the error itself, so the caller only has to return when this gives false.
bool CountIs(int argc, int expected, const char* name)
{
    if (argc == expected)
        return true;
    Error_Raise("%s() - wrong number of arguments", name);
    return false;
}

// The effect instance of the argument; null, with "<name>() - <text>" raised, for anything else.
EffectInstance* EffectArgument(const RValue& value, const char* name, const char* text)
{
    // The kind has to be tested before the cast, because static_cast checks nothing at run time.
    if (EffectsManager_IsFXObject(value))
        return static_cast<EffectInstance*>(value.pObj);
    Error_Raise("%s() - %s", name, text);
    return nullptr;
}

// One wording for functions whose only argument is the effect, the other for those that take more
// after it.
constexpr const char* PARAMETER_SHOULD_BE = "parameter should be an FX object";
constexpr const char* FIRST_SHOULD_BE = "first parameter should be an FX object";

// The layer of the first argument in the target room, or null.
CLayer* LayerArgument(RValue* args, RoomLayers** room)
{
    *room = Layer_TargetRoom();
    // The room goes back to the caller along with the layer, because attaching and detaching also
    // update that room's list of effect layers.
    return *room != nullptr ? Layer_FromArgument(*room, args, 0) : nullptr;
}

}  // namespace

// Stays -1 when EffectsManager_CreateEffect returns null, for example for an empty name or a
// filter whose shader lacks a declared parameter.
void F_FX_Create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 1, "fx_create"))
        return;
    if (EffectInstance* effect = EffectsManager_CreateEffect(RValue::GetText(&args[0])))
        RValue::SetObject(&result, effect);
}

// An effect without a description gives the empty string, so -1 is left for the failed checks.
void F_FX_Get_Name(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 1, "fx_get_name"))
        return;
    if (EffectInstance* effect = EffectArgument(args[0], "fx_get_name", PARAMETER_SHOULD_BE))
        RValue::SetString(&result, effect->description != nullptr ? effect->description->name.c_str() : "");
}

// A name the effect's description does not declare leaves -1, since GetParameter gives null for
// it.
void F_FX_Get_Parameter(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 2, "fx_get_parameter"))
        return;
    EffectInstance* effect = EffectArgument(args[0], "fx_get_parameter", FIRST_SHOULD_BE);
    if (effect == nullptr)
        return;
    if (const RValue* value = effect->GetParameter(RValue::GetText(&args[1])))
        result = *value;
}

void F_FX_Get_Parameter_Names(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 1, "fx_get_parameter_names"))
        return;
    if (EffectInstance* effect = EffectArgument(args[0], "fx_get_parameter_names", PARAMETER_SHOULD_BE))
        effect->GetParameterNames(&result);
}

void F_FX_Get_Parameters(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 1, "fx_get_parameters"))
        return;
    if (EffectInstance* effect = EffectArgument(args[0], "fx_get_parameters", PARAMETER_SHOULD_BE)) {
        // Collected in a local value, so the result changes only when there are parameters to
        // return.
        RValue parameters;
        if (effect->GetParameters(&parameters))
            result = parameters;
    }
}

// The argument count is open, so only the lower bound is checked here. Three arguments pass the
// value as it is, be it a number or an array; more are gathered into one array. With a name
// followed by 1, 0, 0, 1 there are 6 arguments, and indices 5 down to 2 become elements 3 down to
// 0: [1, 0, 0, 1], which fits a parameter of four values.
void F_FX_Set_Parameter(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc < 3) {
        Error_Raise("fx_set_parameter() - wrong number of arguments");
        return;
    }
    EffectInstance* effect = EffectArgument(args[0], "fx_set_parameter", FIRST_SHOULD_BE);
    if (effect == nullptr)
        return;
    const char* name = RValue::GetText(&args[1]);
    if (argc == 3) {
        effect->SetParameter(name, args[2]);
        return;
    }
    RValue values = Effect_NewArray();
    for (int index = argc - 1; index >= 2; --index)
        Array_SetElement(&values, &args[index], index - 2);
    effect->SetParameter(name, values);
}

void F_FX_Set_Parameters(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 2, "fx_set_parameters"))
        return;
    EffectInstance* effect = EffectArgument(args[0], "fx_set_parameters", FIRST_SHOULD_BE);
    if (effect == nullptr)
        return;
    // Any object will do, since SetParameters only looks up the declared parameter names in it.
    if (args[1].Kind() != VALUE_OBJECT || args[1].pObj == nullptr) {
        Error_Raise("fx_set_parameters() - second parameter should be a parameter struct");
        return;
    }
    effect->SetParameters(args[1].pObj);
}

// The flag is a member of the host, not a field of the effect, so an effect without a host or
// without that member reports 0.
void F_FX_Get_Single_Layer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0.0;
    if (!CountIs(argc, 1, "fx_get_single_layer"))
        return;
    EffectInstance* effect = EffectArgument(args[0], "fx_get_single_layer", PARAMETER_SHOULD_BE);
    RValue* flag = effect != nullptr ? effect->FindHostMember(EFFECT_SINGLE_LAYER_MEMBER) : nullptr;
    result = flag != nullptr && WZGB(flag, 0) ? 1.0 : 0.0;
}

void F_FX_Set_Single_Layer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 2, "fx_set_single_layer"))
        return;
    EffectInstance* effect = EffectArgument(args[0], "fx_set_single_layer", FIRST_SHOULD_BE);
    if (effect == nullptr)
        return;
    effect->SetSingleLayer(WZGB(args, 1));
}

void F_Layer_Set_FX(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 2, "layer_set_fx"))
        return;
    // Checked before the layer is looked up, so a wrong value leaves the layer with the effect it
    // had.
    if (EffectArgument(args[1], "layer_set_fx", "second parameter should be an FX object") == nullptr)
        return;
    RoomLayers* room = nullptr;
    if (CLayer* layer = LayerArgument(args, &room))
        Layer_AttachEffect(room, layer, args[1]);
}

void F_Layer_Get_FX(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 1, "layer_get_fx"))
        return;
    RoomLayers* room = nullptr;
    const CLayer* layer = LayerArgument(args, &room);
    // A layer without an effect leaves the result at -1.
    if (layer != nullptr && EffectsManager_IsFXObject(layer->effect))
        result = layer->effect;
}

void F_Layer_Clear_FX(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 1, "layer_clear_fx"))
        return;
    RoomLayers* room = nullptr;
    if (CLayer* layer = LayerArgument(args, &room))
        Layer_DetachEffect(room, layer);
}

// Only the request is recorded here. EffectsManager_Step copies it to effectEnabled, so drawing
// code that asks Layer_EffectHost sees the change after the next step.
void F_Layer_Enable_FX(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 2, "layer_enable_fx"))
        return;
    RoomLayers* room = nullptr;
    if (CLayer* layer = LayerArgument(args, &room))
        layer->effectRequested = WZGB(args, 1);
}

// Reads the request, not effectEnabled, so a call right after layer_enable_fx already reports the
// new state. When no layer is found the answer is 1.
void F_Layer_FX_Is_Enabled(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 1.0;
    if (!CountIs(argc, 1, "layer_fx_is_enabled"))
        return;
    RoomLayers* room = nullptr;
    if (const CLayer* layer = LayerArgument(args, &room))
        result = layer->effectRequested ? 1.0 : 0.0;
}

void Effect_RegisterBuiltins()
{
#define EFFECT_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    EFFECT_BUILTINS(EFFECT_REGISTER_BUILTIN)
#undef EFFECT_REGISTER_BUILTIN
}
