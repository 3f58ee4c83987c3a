/*
 * Puts the gpu_* script functions on top of the global render state manager. Setters check their
 * argument count, turn script values into the integers the manager stores and pass them on;
 * getters undo that conversion. Texture stage functions are templates driven by one table of
 * settings, so eight settings share four function bodies. The whole state can also go out to a
 * ds_map and come back through two key tables used in both directions. Gpu_InitFunctions registers
 * it all by name.
 */
#include "Files/Graphics/Graphics_GpuBuiltins.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_DS.h"
#include "Files/Graphics/Graphics_BlendMode.h"
#include "Files/Graphics/Graphics_LightBuiltins.h"
#include "Files/Graphics/Graphics_MatrixBuiltins.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Services/NetworkServices.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

namespace {

RenderStateManager& States() { return g_RenderStateManager; }

// States are stored as ints, so a float travels as its bit pattern: 1.0 is kept as 0x3F800000.
// BitsFloat is the way back, and a state written with one must be read with the other.
int FloatBits(float value) { return std::bit_cast<int>(value); }
float BitsFloat(int bits) { return std::bit_cast<float>(bits); }

// ---- Arguments ----

// The arguments of a setter that takes `count` values, or one array of them: the values, or null
// after raising the count or array message.
RValue* SpreadArguments(int argc, RValue* args, int count, bool atLeast, const char* countText, const char* arrayText)
{
    // The full count means the values were passed one by one, and they are used in place.
    if (argc == count)
        return args;
    if (argc != 1) {
        Error_Raise("%s", countText);
        return nullptr;
    }
    const RValue& value = args[0];
    // -1 stands for anything that is not an array, or an array value with nothing behind it, and
    // fails the test below even when longer arrays are allowed.
    const int length = value.Kind() == VALUE_ARRAY && value.pRefArray != nullptr ? Array_Length(value.pRefArray) : -1;
    if (length < 0 || (atLeast ? length < count : length != count)) {
        Error_Raise("%s", arrayText);
        return nullptr;
    }
    // This points into the script's own array. The caller may read `count` values from it but does
    // not own them.
    return value.pRefArray->items;
}

// True means the call may go on. On false the error has already been raised, and the caller just
// leaves its preset result in place.
bool NoArguments(int argc, const char* text)
{
    if (argc == 0)
        return true;
    Error_Raise("%s", text);
    return false;
}

bool OneArgument(int argc, const char* text)
{
    if (argc == 1)
        return true;
    Error_Raise("%s", text);
    return false;
}

// ---- Render-state setters ----

const char* const ENABLE_COUNT_TEXT = "%s() - wrong number of parameters (takes a single true\x0c"
                                      "alse parameter)";

// With `boolean` set the argument is reduced to 0 or 1. Otherwise its integer value is stored as
// it is, so 2 stays 2 in the state although the matching getter, which goes through Flag, answers
// 1.
void SetEnable(int argc, RValue* args, const char* name, int state, bool boolean)
{
    if (argc != 1) {
        Error_Raise(ENABLE_COUNT_TEXT, name);
        return;
    }
    // Only the chosen conversion is run on the argument.
    States().SetRenderState(state, boolean ? (WZGB(args, 0) ? 1 : 0) : WZGI32(args, 0));
}

void F_SetBlendEnable(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    SetEnable(argc, args, "gpu_set_blendenable", RS_BLENDENABLE, false);
}

void F_SetZTestEnable(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    SetEnable(argc, args, "gpu_set_ztestenable", RS_ZTESTENABLE, false);
}

void F_SetZWriteEnable(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    SetEnable(argc, args, "gpu_set_zwriteenable", RS_ZWRITEENABLE, true);
}

void F_SetAlphaTestEnable(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    SetEnable(argc, args, "gpu_set_alphatestenable", RS_ALPHATESTENABLE, true);
}

// The shared body of setters that store one plain integer. The script gets -1 whether or not the
// value was stored, so only the raised error tells the two apart.
void SetSingle(RValue& result, int argc, RValue* args, int state, const char* text)
{
    result = -1.0;
    if (OneArgument(argc, text))
        States().SetRenderState(state, WZGI32(args, 0));
}

void F_SetAlphaTestRef(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetSingle(result, argc, args, RS_ALPHAREF,
        "gpu_set_alphatestref() - wrong number of parameters (takes a single alpha value (0-255) parameter)");
}

void F_SetZFunc(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetSingle(result, argc, args, RS_ZFUNC, "gpu_set_zfunc() - should be passed a single parameter");
}

void F_SetCullMode(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetSingle(result, argc, args, RS_CULLMODE, "gpu_set_cullmode() - should be passed a single parameter");
}

void F_SetBlendMode(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!OneArgument(argc, "gpu_set_blendmode() - should be passed a single parameter"))
        return;
    GR_SetBlendMode(WZGI32(args, 0));
}

void F_SetBlendModeExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    // This is the one setter that accepts an array longer than it needs; the extra values are
    // ignored.
    RValue* values = SpreadArguments(argc, args, 2, true, "gpu_set_blendmode_ext() - should be passed two parameters",
        "gpu_set_blendmode_ext() - invalid array (must be 2 values)");
    if (values == nullptr)
        return;
    const int source = WZGI32(values, 0);
    const int destination = WZGI32(values, 1);
    // Colour and alpha get the same pair of factors, which lets F_GetBlendMode recognise the pair
    // later.
    GR_SetBlendFactors(source, destination, source, destination, false);
}

void F_SetBlendModeExtSepAlpha(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    RValue* values
        = SpreadArguments(argc, args, 4, false, "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters",
            "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)");
    if (values == nullptr)
        return;
    // Values 0 and 1 are the colour factors and 2 and 3 the alpha factors, the order in which
    // F_GetBlendModeExtSepAlpha lists them.
    GR_SetBlendFactors(WZGI32(values, 0), WZGI32(values, 1), WZGI32(values, 2), WZGI32(values, 3), true);
}

void F_SetColourWriteEnable(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    RValue* values
        = SpreadArguments(argc, args, 4, false, "gpu_set_colourwriteenable() - should be passed four parameters",
            "gpu_set_colourwriteenable() - invalid array (must be 4 values)");
    if (values == nullptr)
        return;
    int mask = 0;
    // Value 0 sets bit 0 and value 3 sets bit 3, so (1, 0, 1, 1) gives 1 + 4 + 8 = 13. Any value
    // but 0 counts as on.
    for (int channel = 0; channel < 4; ++channel)
        mask |= (WZGI32(values, channel) != 0 ? 1 : 0) << channel;
    States().SetRenderState(RS_COLORWRITEENABLE, mask);
}

void F_SetFog(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    RValue* values = SpreadArguments(argc, args, 4, false,
        "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))",
        "gpu_set_fog() - invalid array (must be 4 values)");
    if (values == nullptr)
        return;
    const int enable = WZGI32(values, 0);
    // The enable state is stored first, so switching fog off takes effect even though the rest is
    // then skipped. All four values must still be passed.
    States().SetRenderState(RS_FOGENABLE, enable);
    // A disabled fog keeps its colour and distances.
    if (enable == 0)
        return;
    // The top byte of the colour is replaced by 0xFF: 0x0000FF is stored as 0xFF0000FF. The work
    // is done unsigned because that value is beyond a signed int.
    States().SetRenderState(
        RS_FOGCOLOR, static_cast<int>((static_cast<uint32_t>(WZGI32(values, 1)) & 0xFFFFFF) | 0xFF000000u));
    // The distances are floats in integer states, which F_GetFog turns back with BitsFloat.
    States().SetRenderState(RS_FOGSTART, FloatBits(WZGF(values, 2)));
    States().SetRenderState(RS_FOGEND, FloatBits(WZGF(values, 3)));
}

// ---- Render-state getters ----

double Unsigned(int value) { return static_cast<double>(static_cast<uint32_t>(value)); }
// Any stored value but 0 reads as 1.
double Flag(int state) { return States().GetRenderState(state) != 0 ? 1.0 : 0.0; }

// FLAG chooses between a plain 0 or 1 and the stored number read as unsigned. After a wrong
// argument count the answer is 0, where the array getters below answer -1 or 0 as each sets it.
template <int STATE, bool FLAG>
void GetState(RValue& result, int argc, const char* text)
{
    result = 0.0;
    if (NoArguments(argc, text))
        result = FLAG ? Flag(STATE) : Unsigned(States().GetRenderState(STATE));
}

// The message is built by joining string literals, so `name` has to be a literal and not a
// variable.
#define GPU_STATE_GETTER(function, state, flag, name)                                                                  \
    void function(RValue& result, CInstance*, CInstance*, int argc, RValue*)                                           \
    {                                                                                                                  \
        GetState<state, flag>(result, argc, name "() - shouldn't take any arguments");                                 \
    }
// The four enable states are read as flags; the others give back the number that was stored.
GPU_STATE_GETTER(F_GetBlendEnable, RS_BLENDENABLE, true, "gpu_get_blendenable")
GPU_STATE_GETTER(F_GetZTestEnable, RS_ZTESTENABLE, true, "gpu_get_ztestenable")
GPU_STATE_GETTER(F_GetZWriteEnable, RS_ZWRITEENABLE, true, "gpu_get_zwriteenable")
GPU_STATE_GETTER(F_GetAlphaTestEnable, RS_ALPHATESTENABLE, true, "gpu_get_alphatestenable")
GPU_STATE_GETTER(F_GetAlphaTestRef, RS_ALPHAREF, false, "gpu_get_alphatestref")
GPU_STATE_GETTER(F_GetZFunc, RS_ZFUNC, false, "gpu_get_zfunc")
GPU_STATE_GETTER(F_GetCullMode, RS_CULLMODE, false, "gpu_get_cullmode")
GPU_STATE_GETTER(F_GetBlendModeSrc, RS_SRCBLEND, false, "gpu_get_blendmode_src")
GPU_STATE_GETTER(F_GetBlendModeDest, RS_DESTBLEND, false, "gpu_get_blendmode_dest")
GPU_STATE_GETTER(F_GetBlendModeSrcAlpha, RS_SRCBLENDALPHA, false, "gpu_get_blendmode_srcalpha")
GPU_STATE_GETTER(F_GetBlendModeDestAlpha, RS_DESTBLENDALPHA, false, "gpu_get_blendmode_destalpha")
#undef GPU_STATE_GETTER

void StatesArray(RValue& result, std::initializer_list<double> values)
{
    // The result becomes an array here and replaces the number the caller had set, so that number
    // is seen only when the argument check fails.
    Array_CreateResult(result);
    for (const double value : values)
        Array_Append(result, RValue(value));
}

void F_GetBlendModeExt(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result = -1.0;
    if (NoArguments(argc, "gpu_get_blendmode_ext() - shouldn't take any arguments"))
        StatesArray(
            result, {Unsigned(States().GetRenderState(RS_SRCBLEND)), Unsigned(States().GetRenderState(RS_DESTBLEND))});
}

void F_GetBlendModeExtSepAlpha(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result = -1.0;
    if (NoArguments(argc, "gpu_get_blendmode_ext_sepalpha() - shouldn't take any arguments"))
        StatesArray(result,
            {Unsigned(States().GetRenderState(RS_SRCBLEND)), Unsigned(States().GetRenderState(RS_DESTBLEND)),
                Unsigned(States().GetRenderState(RS_SRCBLENDALPHA)),
                Unsigned(States().GetRenderState(RS_DESTBLENDALPHA))});
}

void F_GetBlendMode(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    // -1 is also the answer for a state that has no simple mode: separate alpha factors that
    // differ from the colour ones, or a pair of factors not listed below.
    result = -1.0;
    if (!NoArguments(argc, "gpu_get_blendmode() - shouldn't take any arguments"))
        return;
    const int source = States().GetRenderState(RS_SRCBLEND);
    const int destination = States().GetRenderState(RS_DESTBLEND);
    // Equal factors pass this test however they were set, so a mode can be recognised even after
    // the separate alpha setter.
    if (source != States().GetRenderState(RS_SRCBLENDALPHA)
        || destination != States().GetRenderState(RS_DESTBLENDALPHA))
        return;
    // Finds the mode from the pair of stored factors: source 5 with destination 6 gives 0, while
    // source 5 with destination 5 is not in the list and leaves -1.
    if (source == 1 && destination == 4)
        result = 3.0;
    else if (source == 5 && destination == 2)
        result = 1.0;
    else if (source == 5 && destination == 4)
        result = 2.0;
    else if (source == 5 && destination == 6)
        result = 0.0;
}

void F_GetColourWriteEnable(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result = 0.0;
    if (!NoArguments(argc, "gpu_get_colorwriteenable_r() - shouldn't take any arguments"))
        return;
    const int mask = States().GetRenderState(RS_COLORWRITEENABLE);
    // Undoes the mask of F_SetColourWriteEnable bit by bit: 13 gives 1, 0, 1, 1.
    StatesArray(result, {double(mask & 1), double((mask >> 1) & 1), double((mask >> 2) & 1), double((mask >> 3) & 1)});
}

void F_GetFog(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // Four values in the order gpu_set_fog takes them. The colour is read as unsigned, so a stored
    // 0xFF0000FF comes out as 4278190335 and not as a negative number.
    StatesArray(result,
        {Flag(RS_FOGENABLE), Unsigned(States().GetRenderState(RS_FOGCOLOR)),
            BitsFloat(States().GetRenderState(RS_FOGSTART)), BitsFloat(States().GetRenderState(RS_FOGEND))});
}

// ---- Texture stages ----

enum class Reading { Boolean, Integer, Float };

// One texture stage setting: the sampler states it covers, how its argument is read, and the error
// text for each of its four functions.
struct StageSetting {
    // Setters write both states; getters read only the first.
    int states[2];  // the second is -1 when one state holds the setting
    Reading reading;
    const char* setAll;
    const char* setOne;
    const char* getFirst;
    const char* getOne;
};

// Filter, repeat, mip filter, mip bias, minimum mip, maximum mip, maximum anisotropy, mip enable.
enum { FILTER, REPEAT, MIP_FILTER, MIP_BIAS, MIN_MIP, MAX_MIP, MAX_ANISO, MIP_ENABLE };
// Indexed by the enum above, so the rows must stay in its order. A row out of place would send a
// setting to another setting's sampler state and error texts.
constexpr StageSetting STAGE_SETTINGS[] = {
    {{SS_MAGFILTER, SS_MINFILTER}, Reading::Boolean, "gpu_set_texfilter() - should be passed a single parameter",
        "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)",
        "gpu_get_texfilter() - shouldn't take any arguments",
        "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index"},
    {{SS_ADDRESSU, SS_ADDRESSV}, Reading::Boolean, "gpu_set_texrepeat() - should be passed a single parameter",
        "gpu_set_texrepeat_ext() - incorrect number of parameters, should be (stage,repeat)",
        "gpu_get_texrepeat() - shouldn't take any arguments",
        "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index"},
    {{SS_MIPFILTER, -1}, Reading::Integer, "gpu_set_texmipfilter() - should be passed a single parameter",
        "gpu_set_texmipfilter_ext() - incorrect number of parameters, should be (stage,filter)",
        "gpu_get_texmipfilter() - shouldn't take any arguments",
        "gpu_get_texmipfilter_ext() - incorrect number of parameters, should take stage index"},
    {{SS_MIPBIAS, -1}, Reading::Float, "gpu_set_texmipbias() - should be passed a single parameter",
        "gpu_set_texmipbias_ext() - incorrect number of parameters, should be (stage,bias)",
        "gpu_get_texmipbias() - shouldn't take any parameters",
        "gpu_get_texmipbias_ext() - incorrect number of parameters, should take stage index"},
    {{SS_MINMIP, -1}, Reading::Float, "gpu_set_texminmip() - should be passed a single parameter",
        "gpu_set_texminmip_ext() - incorrect number of parameters, should be (stage,minmip)",
        "gpu_get_texminmip() - shouldn't take any parameters",
        "gpu_get_texminmip_ext() - incorrect number of parameters, should take stage index"},
    {{SS_MAXMIP, -1}, Reading::Float, "gpu_set_texmaxmip() - should be passed a single parameter",
        "gpu_set_texmaxmip_ext() - incorrect number of parameters, should be (stage,maxmip)",
        "gpu_get_texmaxmip() - shouldn't take any parameters", "gpu_get_texmaxmip_ext() - should take stage index"},
    {{SS_MAXANISO, -1}, Reading::Integer, "gpu_set_texmaxaniso() - should be passed a single parameter",
        "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)",
        "gpu_get_texmaxaniso() - shouldn't take any parameters", "gpu_get_texmaxaniso_ext() - should take stage index"},
    {{SS_MIPENABLE, -1}, Reading::Integer, "gpu_set_texmipenable() - should be passed a single parameter",
        "gpu_set_texmipenable_ext() - incorrect number of parameters, should be (stage,mipenable)",
        "gpu_get_texmipenable() - shouldn't take any parameters",
        "gpu_get_texmipenable_ext() - should take stage index"},
};

// The value a setter stores, read from the argument; false when it is refused (anisotropy outside 1..16).
template <int SETTING>
bool StageValue(RValue* args, int index, int* value)
{
    const StageSetting& setting = STAGE_SETTINGS[SETTING];
    // Float settings are stored as bits, and ReadStage tests the same field to turn them back.
    if (setting.reading == Reading::Float) {
        *value = FloatBits(WZGF(args, index));
        return true;
    }
    if (setting.reading == Reading::Boolean) {
        // Repeat is stored the other way round: true gives 0 and false gives 1, while filter true
        // gives 1. ReadStage has to keep the same pair of rules.
        const bool on = WZGB(args, index);
        *value = SETTING == REPEAT ? (on ? 0 : 1) : (on ? 1 : 0);
        return true;
    }
    *value = WZGI32(args, index);
    // 1 and 16 are accepted, 0 and 17 are not. A refusal is logged and not raised as an error, and
    // since it comes before anything is stored, the old value stays on all stages.
    if (SETTING == MAX_ANISO && (*value < 1 || *value > 16)) {
        DebugConsole->Output("gpu_set_tex_max_aniso() - value must be between 1 and 16");
        return false;
    }
    return true;
}

// Filter writes its magnifying and minifying states together, and repeat writes both address
// directions. The -1 of a setting with a single state is skipped.
template <int SETTING>
void StoreStage(int stage, int value)
{
    for (const int state : STAGE_SETTINGS[SETTING].states)
        if (state >= 0)
            States().SetSamplerState(stage, state, value);
}

// Reads the first state only. If a ds_map gave the two filter states different values, the answer
// follows the magnifying one, and for repeat it follows SS_ADDRESSU.
template <int SETTING>
double ReadStage(int stage)
{
    const int value = States().GetSamplerState(stage, STAGE_SETTINGS[SETTING].states[0]);
    // Only a stored 1 counts as filtering; any other number reads as 0.
    if (SETTING == FILTER)
        return value == 1 ? 1.0 : 0.0;
    if (SETTING == REPEAT)
        return value == 0 ? 1.0 : 0.0;
    if (STAGE_SETTINGS[SETTING].reading == Reading::Float)
        return BitsFloat(value);
    return value;
}

// Stages run from 0 to SAMPLER_STAGE_COUNT - 1. The functions that take a stage number do nothing
// more for one outside that range, and no error is raised.
bool ValidStage(int stage) { return stage >= 0 && stage < SAMPLER_STAGE_COUNT; }
// What a getter answers when its argument count or stage is wrong. The two yes-or-no settings say
// 0, the others -1, which for a mip bias could also be a real value.
constexpr double GetterInitial(int setting) { return setting == FILTER || setting == REPEAT ? 0.0 : -1.0; }

// Reads the value once and gives it to every stage. The count is tested first, so the argument is
// not touched when it is absent.
template <int SETTING>
void F_StageSetAll(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    int value = 0;
    if (!OneArgument(argc, STAGE_SETTINGS[SETTING].setAll) || !StageValue<SETTING>(args, 0, &value))
        return;
    for (int stage = 0; stage < SAMPLER_STAGE_COUNT; ++stage)
        StoreStage<SETTING>(stage, value);
}

// The value is converted before the stage is looked at, so an anisotropy out of range is logged
// even when the stage is invalid too.
template <int SETTING>
void F_StageSetOne(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 2) {
        Error_Raise("%s", STAGE_SETTINGS[SETTING].setOne);
        return;
    }
    int value = 0;
    if (!StageValue<SETTING>(args, 1, &value))
        return;
    const int stage = WZGI32(args, 0);
    if (ValidStage(stage))
        StoreStage<SETTING>(stage, value);
}

// Answers for stage 0 alone, although the matching setter writes all stages. After a set for one
// other stage, this getter still shows the old value.
template <int SETTING>
void F_StageGetFirst(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result = GetterInitial(SETTING);
    if (NoArguments(argc, STAGE_SETTINGS[SETTING].getFirst))
        result = ReadStage<SETTING>(0);
}

// Takes the stage as its one argument. A stage out of range leaves the preset answer.
template <int SETTING>
void F_StageGetOne(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = GetterInitial(SETTING);
    if (!OneArgument(argc, STAGE_SETTINGS[SETTING].getOne))
        return;
    const int stage = WZGI32(args, 0);
    if (ValidStage(stage))
        result = ReadStage<SETTING>(stage);
}

// ---- The whole state ----

struct StateKey {
    // The ds_map key of a state. For sampler states this is only the first part, with the stage
    // number added after it.
    const char* key;
    int state;
    // Says that the stored int is a float's bits, so the map holds the real number, such as 0.5,
    // and not its bit pattern.
    bool isFloat;
};
// Used for both writing and reading the map, so a state added here is saved and restored without
// other changes. A changed key would no longer match maps filled with the old one.
constexpr StateKey RENDER_KEYS[] = {{"blendenable", RS_BLENDENABLE, false}, {"ztestenable", RS_ZTESTENABLE, false},
    {"zfunc", RS_ZFUNC, false}, {"zwriteenable", RS_ZWRITEENABLE, false}, {"fogenable", RS_FOGENABLE, false},
    {"fogcolor", RS_FOGCOLOR, false}, {"fogstart", RS_FOGSTART, true}, {"fogend", RS_FOGEND, true},
    {"cullmode", RS_CULLMODE, false}, {"srcblend", RS_SRCBLEND, false}, {"destblend", RS_DESTBLEND, false},
    {"srcblendalpha", RS_SRCBLENDALPHA, false}, {"destblendalpha", RS_DESTBLENDALPHA, false},
    {"sepalphaenable", RS_SEPARATEALPHABLENDENABLE, false}, {"colorwriteenable", RS_COLORWRITEENABLE, false},
    {"alphatestenable", RS_ALPHATESTENABLE, false}, {"alphatestref", RS_ALPHAREF, false},
    {"alphatestfunc", RS_ALPHAFUNC, false}};
// ApplyStateEntry compares these as prefixes and takes the first that fits, so no key may begin
// with another key of this table. That holds for the present ten.
constexpr StateKey SAMPLER_KEYS[] = {{"magfilter", SS_MAGFILTER, false}, {"minfilter", SS_MINFILTER, false},
    {"mipfilter", SS_MIPFILTER, false}, {"addressu", SS_ADDRESSU, false}, {"addressv", SS_ADDRESSV, false},
    {"mipmip", SS_MINMIP, true}, {"maxmip", SS_MAXMIP, true}, {"mipbias", SS_MIPBIAS, true},
    {"maxaniso", SS_MAXANISO, false}, {"mipenable", SS_MIPENABLE, false}};

// The opposite of StoredValue below. Numbers that are not floats come out unsigned, so a colour
// with its top bit set stays positive.
double KeyValue(int stored, bool isFloat) { return isFloat ? BitsFloat(stored) : Unsigned(stored); }

void F_GetState(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = -1.0;
    // Held until the function returns, so the map is created and filled under one lock.
    DsLockGuard lock;
    // An empty map; the pairs are added below.
    const int id = DsMap_CreateWithPairs(0, nullptr);
    CDS_Map* map = DsMap_Get(id);
    if (map == nullptr)
        return;
    for (const StateKey& key : RENDER_KEYS)
        map->AddKeyValue(key.key, KeyValue(States().GetRenderState(key.state), key.isFloat), nullptr);
    for (const StateKey& key : SAMPLER_KEYS)
        for (int stage = 0; stage < SAMPLER_STAGE_COUNT; ++stage) {
            // The longest key has 9 letters and an int takes at most 11 characters, so 32 bytes
            // leave room for the terminator.
            char name[32];
            snprintf(name, sizeof name, "%s%d", key.key, stage);
            map->AddKeyValue(name, KeyValue(States().GetSamplerState(stage, key.state), key.isFloat), nullptr);
        }
    // Nothing here frees the map: its id goes to the script, which has to destroy it.
    result = static_cast<double>(id);
}

// The stage after a sampler key: an optional sign and the leading digits; none gives 0.
int StageOf(const char* text)
{
    bool negative = false;
    // The sign is read and stepped over in one go, so the digits start at `text` in either case.
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    int64_t stage = 0;
    // Stops once the number reaches 1000000, so it never passes 9999999 and fits an int however
    // many digits follow. "12" gives 12, "-3" gives -3 and "x" gives 0.
    for (; *text >= '0' && *text <= '9' && stage < 1000000; ++text)
        stage = stage * 10 + (*text - '0');
    return static_cast<int>(negative ? -stage : stage);
}

int StoredValue(RValue* value, bool isFloat) { return isFloat ? FloatBits(WZGF(value, 0)) : WZGI32(value, 0); }

// Sends one map entry to the state it names. Render keys must match in full and are tried first;
// sampler keys need only match at the start, and the rest of the text is the stage. A key that
// fits neither table is ignored.
void ApplyStateEntry(const char* key, RValue* value)
{
    for (const StateKey& entry : RENDER_KEYS)
        if (std::strcmp(key, entry.key) == 0) {
            States().SetRenderState(entry.state, StoredValue(value, entry.isFloat));
            return;
        }
    for (const StateKey& entry : SAMPLER_KEYS) {
        const size_t length = std::strlen(entry.key);
        if (std::strncmp(key, entry.key, length) == 0) {
            // The text right after the key is the stage: "magfilter3" goes to stage 3, and a bare
            // "magfilter" to stage 0.
            States().SetSamplerState(StageOf(key + length), entry.state, StoredValue(value, entry.isFloat));
            return;
        }
    }
}

void F_SetState(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!OneArgument(argc, "gpu_set_state() - wrong number of arguments - should take ds_map"))
        return;
    // Keeps the map locked during the whole walk, which steps from node to node by key.
    DsLockGuard lock;
    const CDS_Map* map = DsMap_Get(WZGI32(args, 0));
    if (map == nullptr) {
        Error_Raise("gpu_set_state() - ds_map index is invalid");
        return;
    }
    // Only the entries present in the map are applied, so a map with a few keys changes just those
    // states. Keys that are not strings are skipped.
    for (DsMapNode* node = map->FindFirst(); node != nullptr; node = map->FindNext(&node->key))
        if (node->key.Kind() == VALUE_STRING)
            ApplyStateEntry(RValue::GetText(&node->key), &node->value);
}

// Push and pop leave the result untouched and pass straight to the manager, which keeps the saved
// states.
void F_PushState(RValue&, CInstance*, CInstance*, int, RValue*) { States().PushState(); }
void F_PopState(RValue&, CInstance*, CInstance*, int, RValue*) { States().PopState(); }

void F_DrawFlush(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    Graphics::FlushBatch();
    result = 0.0;
}

void F_DrawTextureFlush(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The batch goes first, so that drawing already queued is sent out before the textures it may
    // use are flushed.
    Graphics::FlushBatch();
    Graphics::FlushAllTextures(false);
    g_NetworkServices.debuggerGameNote(4, "Flushed all textures");
    result = 0.0;
}

// One row of the registration table. An argument count of -1 marks the functions that accept
// either separate values or one array and check the count themselves in SpreadArguments.
struct GpuBuiltin {
    const char* name;
    BuiltinFunction function;
    int argumentCount;
};

// Expands to the four rows of one setting, two setters and two getters, each bound to its own
// template instance. It has no comma at the end, so each use supplies one.
#define GPU_STAGE_BUILTINS(setting, setAll, setOne, getFirst, getOne)                                                  \
    {setAll, F_StageSetAll<setting>, 1}, {setOne, F_StageSetOne<setting>, 2}, {getFirst, F_StageGetFirst<setting>, 0}, \
    {                                                                                                                  \
        getOne, F_StageGetOne<setting>, 1                                                                              \
    }

// Several names share one function, such as the color and colour spellings, or tex_filter and
// texfilter. Both then act on the same state, and their error messages are the same whichever name
// was called.
const GpuBuiltin GPU_BUILTINS[] = {
    {"gpu_set_blendenable", F_SetBlendEnable, 1},
    {"gpu_set_ztestenable", F_SetZTestEnable, 1},
    {"gpu_set_zfunc", F_SetZFunc, 1},
    {"gpu_set_cullmode", F_SetCullMode, 1},
    {"gpu_set_zwriteenable", F_SetZWriteEnable, 1},
    {"gpu_set_fog", F_SetFog, -1},
    {"gpu_set_blendmode", F_SetBlendMode, 1},
    {"gpu_set_blendmode_ext", F_SetBlendModeExt, -1},
    {"gpu_set_blendmode_ext_sepalpha", F_SetBlendModeExtSepAlpha, -1},
    {"gpu_set_colorwriteenable", F_SetColourWriteEnable, -1},
    {"gpu_set_colourwriteenable", F_SetColourWriteEnable, -1},
    {"gpu_set_alphatestenable", F_SetAlphaTestEnable, 1},
    {"gpu_set_alphatestref", F_SetAlphaTestRef, 1},
    {"gpu_get_blendenable", F_GetBlendEnable, 0},
    {"gpu_get_ztestenable", F_GetZTestEnable, 0},
    {"gpu_get_zfunc", F_GetZFunc, 0},
    {"gpu_get_cullmode", F_GetCullMode, 0},
    {"gpu_get_zwriteenable", F_GetZWriteEnable, 0},
    {"gpu_get_fog", F_GetFog, 0},
    {"gpu_get_blendmode", F_GetBlendMode, 0},
    {"gpu_get_blendmode_ext", F_GetBlendModeExt, 0},
    {"gpu_get_blendmode_ext_sepalpha", F_GetBlendModeExtSepAlpha, 0},
    {"gpu_get_blendmode_src", F_GetBlendModeSrc, 0},
    {"gpu_get_blendmode_dest", F_GetBlendModeDest, 0},
    {"gpu_get_blendmode_srcalpha", F_GetBlendModeSrcAlpha, 0},
    {"gpu_get_blendmode_destalpha", F_GetBlendModeDestAlpha, 0},
    {"gpu_get_colorwriteenable", F_GetColourWriteEnable, 0},
    {"gpu_get_colourwriteenable", F_GetColourWriteEnable, 0},
    {"gpu_get_alphatestenable", F_GetAlphaTestEnable, 0},
    {"gpu_get_alphatestref", F_GetAlphaTestRef, 0},
    GPU_STAGE_BUILTINS(
        FILTER, "gpu_set_tex_filter", "gpu_set_tex_filter_ext", "gpu_get_tex_filter", "gpu_get_tex_filter_ext"),
    GPU_STAGE_BUILTINS(
        FILTER, "gpu_set_texfilter", "gpu_set_texfilter_ext", "gpu_get_texfilter", "gpu_get_texfilter_ext"),
    GPU_STAGE_BUILTINS(
        REPEAT, "gpu_set_tex_repeat", "gpu_set_tex_repeat_ext", "gpu_get_tex_repeat", "gpu_get_tex_repeat_ext"),
    GPU_STAGE_BUILTINS(
        REPEAT, "gpu_set_texrepeat", "gpu_set_texrepeat_ext", "gpu_get_texrepeat", "gpu_get_texrepeat_ext"),
    GPU_STAGE_BUILTINS(MIP_FILTER, "gpu_set_tex_mip_filter", "gpu_set_tex_mip_filter_ext", "gpu_get_tex_mip_filter",
        "gpu_get_tex_mip_filter_ext"),
    GPU_STAGE_BUILTINS(MIP_BIAS, "gpu_set_tex_mip_bias", "gpu_set_tex_mip_bias_ext", "gpu_get_tex_mip_bias",
        "gpu_get_tex_mip_bias_ext"),
    GPU_STAGE_BUILTINS(
        MIN_MIP, "gpu_set_tex_min_mip", "gpu_set_tex_min_mip_ext", "gpu_get_tex_min_mip", "gpu_get_tex_min_mip_ext"),
    GPU_STAGE_BUILTINS(
        MAX_MIP, "gpu_set_tex_max_mip", "gpu_set_tex_max_mip_ext", "gpu_get_tex_max_mip", "gpu_get_tex_max_mip_ext"),
    GPU_STAGE_BUILTINS(MAX_ANISO, "gpu_set_tex_max_aniso", "gpu_set_tex_max_aniso_ext", "gpu_get_tex_max_aniso",
        "gpu_get_tex_max_aniso_ext"),
    GPU_STAGE_BUILTINS(MIP_ENABLE, "gpu_set_tex_mip_enable", "gpu_set_tex_mip_enable_ext", "gpu_get_tex_mip_enable",
        "gpu_get_tex_mip_enable_ext"),
    {"gpu_push_state", F_PushState, 0},
    {"gpu_pop_state", F_PopState, 0},
    {"gpu_get_state", F_GetState, 0},
    {"gpu_set_state", F_SetState, 1},
};
#undef GPU_STAGE_BUILTINS

}  // namespace

void Gpu_InitFunctions()
{
    // The count in the table is handed to the registry, and most functions test argc again
    // themselves, so a changed count has to be changed in both places.
    for (const GpuBuiltin& builtin : GPU_BUILTINS)
        Function_Add(builtin.name, builtin.function, builtin.argumentCount, 1);
    // These two are registered apart because their last argument is 0, while the whole table above
    // uses 1.
    Function_Add("draw_flush", F_DrawFlush, 0, 0);
    Function_Add("draw_texture_flush", F_DrawTextureFlush, 0, 0);
    // The matrix and light functions are registered from here too, so one call to this function
    // sets up all three groups.
    Matrix_InitFunctions();
    Light_InitFunctions();
}
