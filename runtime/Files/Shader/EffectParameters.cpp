/*
 * Converts effect parameter values between typed blocks, script values and the members of an
 * effect's host object. Values set by scripts have to pass EffectParameter_Accepts before
 * CopyMember stores them, while blocks of defaults go through SetParameterRaw, which does no such
 * check. The current values live in the host; an EffectInstance only points to it and to the
 * description that says which names are parameters. EffectParameters_MatchShader compares such a
 * description with the uniforms and samplers of a shader.
 */
#include "Files/Shader/EffectParameters.h"

#include <algorithm>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Array.h"
#include "Files/Value/Property.h"
#include "Files/Value/Struct.h"

namespace {

// Indexed by a parameter's type number in the messages below, so the order has to follow the
// numbering of the PARAMETER_ constants.
constexpr const char* TYPE_NAMES[] = {"unknown", "float", "int", "bool", "sampler"};

// Booleans count as numbers here; a string does not, even when it holds digits.
bool IsNumber(const RValue& value)
{
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL:
        return true;
    default:
        return false;
    }
}

// Uniform kinds of the shader records: 5 float, 2 int, 1 bool.
int UniformKindOf(int type)
{
    // Samplers and unknown types give -1; EffectParameters_MatchShader deals with both before it
    // asks for a kind.
    switch (type) {
    case PARAMETER_FLOAT:
        return 5;
    case PARAMETER_INT:
        return 2;
    case PARAMETER_BOOL:
        return 1;
    default:
        return -1;
    }
}

// Shared by the structs that GetParameters returns: made on the first call that needs it, then
// kept as a GC root.
WZObjectBase* s_parameterPrototype = nullptr;

void ParameterToString(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    Struct_ToString(&result, Instance_AsObject(self));
}

// Makes the member if the object lacks it, otherwise replaces its value. A stored object also
// needs the write barrier, so that the collector learns of the new reference.
void CopyMember(WZObjectBase* to, const char* name, const RValue& value)
{
    RValue* member = to->GetOrCreateMember(name);
    *member = value;
    if (value.Kind() == VALUE_OBJECT && value.pObj != nullptr)
        GC_WriteBarrier(to, value.pObj);
}

}  // namespace

RValue Effect_Undefined()
{
    RValue value;
    value.v64 = 0;
    value.kind = VALUE_UNDEFINED;
    return value;
}

RValue Effect_NewArray()
{
    RValue value;
    value.v64 = 0;
    value.kind = VALUE_ARRAY;
    value.pRefArray = Array_Create();
    return value;
}

RValue Effect_Int32(int32_t number)
{
    RValue value;
    // All 64 bits are cleared first, because v32 fills only 32 of them.
    value.v64 = 0;
    value.v32 = number;
    value.kind = VALUE_INT32;
    return value;
}

// Four elements with array size 0 give 4 * 1 = 4 values, with array size 3 they give 12. A
// negative element count is taken as 0.
int EffectParameter_Total(const EffectParameter& parameter)
{
    return std::max(parameter.elements, 0) * std::max(parameter.arraySize, 1);
}

// Matches the exact name, case included, and the first match wins. The result points into the
// description's own list, so it must not be kept past a change to that list.
const EffectParameter* EffectDescription_Find(const EffectDescription& description, const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const EffectParameter& parameter : description.parameters)
        if (parameter.name == name)
            return &parameter;
    return nullptr;
}

// Floats and ints take 4 bytes each in the block, bools one. Element 2 of a float block lies in
// bytes 8 to 11, so the block must have at least 12. A block or name list too short for the index
// gives the real 0, whatever the type; an unknown type gives undefined. The index must not be
// negative.
RValue EffectValues_Element(const EffectValues& values, int type, int index)
{
    const auto at = static_cast<size_t>(index);
    switch (type) {
    case PARAMETER_FLOAT:
        if (values.bytes.size() >= 4 * (at + 1)) {
            float number = 0;
            // Copied instead of read through a cast pointer, because the bytes carry no promise of
            // float alignment.
            std::memcpy(&number, values.bytes.data() + 4 * at, 4);
            return RValue(static_cast<double>(number));
        }
        break;
    case PARAMETER_INT:
        if (values.bytes.size() >= 4 * (at + 1)) {
            int32_t number = 0;
            std::memcpy(&number, values.bytes.data() + 4 * at, 4);
            return Effect_Int32(number);
        }
        break;
    case PARAMETER_BOOL:
        if (values.bytes.size() > at)
            return Effect_Int32(values.bytes[at] != 0 ? 1 : 0);
        break;
    case PARAMETER_SAMPLER:
        // The name is looked up at this moment, so what a host member ends up holding is a sprite
        // index, not the text.
        if (values.names.size() > at)
            return Effect_Int32(Sprite_Find(values.names[at].c_str()));
        break;
    default:
        return Effect_Undefined();
    }
    return RValue(0.0);
}

// With a total of 4 the value must be an array of exactly four numbers; three, five, or four with
// a string among them are refused. With a total of 1 or 0 a plain number is needed, and even a
// one-element array is refused. The reason is written only on refusal.
bool EffectParameter_Accepts(const EffectParameter& parameter, const RValue& value, std::string* problem)
{
    const int total = EffectParameter_Total(parameter);
    if (total <= 1) {
        if (IsNumber(value))
            return true;
        *problem = "takes one number";
        return false;
    }
    if (value.Kind() == VALUE_ARRAY && value.pRefArray != nullptr && Array_Length(value.pRefArray) == total) {
        bool numbers = true;
        for (int index = 0; index < total; ++index)
            numbers = numbers && IsNumber(*Array_ElementPtr(value.pRefArray, index));
        if (numbers)
            return true;
    }
    *problem = "takes an array of " + std::to_string(total) + " numbers";
    return false;
}

// On refusal the output block stays as it was; on success either its names or its bytes are
// replaced, depending on whether the parameter is a sampler.
bool EffectParameters_FromRecord(
    const EffectDescription& description, const CLayerEffectParam& param, EffectValues* out, std::string* problem)
{
    const EffectParameter* parameter = EffectDescription_Find(description, param.name.c_str());
    if (parameter == nullptr) {
        *problem = "it has no parameter \"" + param.name + "\"";
        return false;
    }
    const bool sampler = parameter->type == PARAMETER_SAMPLER;
    const int count = static_cast<int>(param.type == PARAMETER_SAMPLER ? param.texts.size() : param.floats.size());
    // A record carries either texts or floats, so int and bool parameters are also matched by a
    // float record.
    const bool sameType = sampler ? param.type == PARAMETER_SAMPLER : param.type == PARAMETER_FLOAT;
    // The count has to be exact: three floats for a total of 4 are refused, not padded. An unknown
    // type is refused even when the count fits.
    if (!sameType || count != EffectParameter_Total(*parameter) || parameter->type == PARAMETER_UNKNOWN) {
        *problem = "parameter \"" + param.name + "\" takes " + std::to_string(EffectParameter_Total(*parameter)) + " "
            + TYPE_NAMES[std::clamp(parameter->type, 0, 4)] + " value(s), the room gives "
            + std::to_string(count) + " " + (param.type == PARAMETER_SAMPLER ? "text(s)" : "number(s)");
        return false;
    }
    if (sampler) {
        out->names = param.texts;
        return true;
    }
    // Room records keep numbers as floats; each becomes the parameter's own type.
    out->bytes.assign(static_cast<size_t>(count) * (parameter->type == PARAMETER_BOOL ? 1 : 4), 0);
    for (int index = 0; index < count; ++index) {
        const float number = param.floats[static_cast<size_t>(index)];
        if (parameter->type == PARAMETER_FLOAT) {
            std::memcpy(out->bytes.data() + 4 * index, &number, 4);
        } else if (parameter->type == PARAMETER_INT) {
            // Converting a float outside the int32 range is undefined in C++, and 2147483520 is
            // the largest float below 2^31. So 3e9 becomes 2147483520, and 2.9 becomes 2 because
            // the cast drops the fraction.
            const auto whole = static_cast<int32_t>(std::clamp(number, -2147483520.0f, 2147483520.0f));
            std::memcpy(out->bytes.data() + 4 * index, &whole, 4);
        } else {
            // The comparison is strict, so exactly 0.5 is stored as 0.
            out->bytes[static_cast<size_t>(index)] = number > 0.5f ? 1 : 0;
        }
    }
    return true;
}

// The check runs one way: uniforms of the shader that the description does not mention are not
// reported.
bool EffectParameters_MatchShader(const EffectDescription& description, const DeviceShader& shader, std::string* problem)
{
    for (const EffectParameter& parameter : description.parameters) {
        if (parameter.type == PARAMETER_UNKNOWN) {
            *problem = "parameter \"" + parameter.name + "\" has no known type";
            return false;
        }
        if (parameter.type == PARAMETER_SAMPLER) {
            if (DeviceShader_FindSampler(shader, parameter.name.c_str()) < 0) {
                *problem = "sampler \"" + parameter.name + "\" is not a sampler of its shader";
                return false;
            }
            // For a sampler it is enough that the shader has one of that name; no kind or size is
            // compared.
            continue;
        }
        const int handle = DeviceShader_FindUniform(shader, parameter.name.c_str());
        if (handle < 0) {
            *problem = "parameter \"" + parameter.name + "\" is not a uniform of its shader";
            return false;
        }
        const ShaderUniform& uniform = shader.uniforms[static_cast<size_t>(handle)];
        // A uniform with 4 columns, 1 row and 3 array elements holds 12 values, which fits a
        // parameter of 4 elements with array size 3. A factor of 0 counts as 1.
        const int components = std::max(uniform.columns, 1) * std::max(uniform.rows, 1) * std::max(uniform.elements, 1);
        if (uniform.kind != UniformKindOf(parameter.type) || components != EffectParameter_Total(parameter)) {
            *problem = "parameter \"" + parameter.name + "\" is " + std::to_string(EffectParameter_Total(parameter))
                + " " + TYPE_NAMES[parameter.type] + " value(s), its uniform is not";
            return false;
        }
    }
    return true;
}

// ---- The parameters of an effect instance ----

RValue* EffectInstance::GetParameter(const char* name)
{
    // A name the description does not declare gives null even when the host has a member of that
    // name. For a declared one the result is the host's own slot, made if it was absent.
    if (host == nullptr || description == nullptr || EffectDescription_Find(*description, name) == nullptr)
        return nullptr;
    return host->GetOrCreateMember(name);
}

// A declared parameter that the host lacks is left out of the struct, not set to undefined. When
// there is no host, no description or no parameter, the output is not touched.
bool EffectInstance::GetParameters(RValue* out)
{
    if (host == nullptr || description == nullptr || description->parameters.empty())
        return false;
    Struct_Create(out);
    WZObjectBase* parameters = out->pObj;
    parameters->classText = "EffectParameterObject";
    // Held as a root until it is filled, because the steps below allocate more objects.
    GC_PushTempRoot(parameters);
    if (s_parameterPrototype == nullptr) {
        RValue prototype;
        Struct_Create(&prototype);
        s_parameterPrototype = prototype.pObj;
        s_parameterPrototype->classText = "[[EffectParameterObject]]";
        // Rooted before toString is made, since that allocates while no other object refers to the
        // prototype.
        GC_AddRoot(s_parameterPrototype);
        s_parameterPrototype->AddObject(
            "toString", Method_CreateNative(ParameterToString, 0, false), PROPERTY_FLAGS_METHOD);
    }
    parameters->prototype = s_parameterPrototype;
    // The prototype was set by plain assignment, which tells the collector nothing, so the barrier
    // is given by hand.
    GC_WriteBarrier(parameters, s_parameterPrototype);
    for (const EffectParameter& parameter : description->parameters)
        if (const RValue* value = host->FindMember(parameter.name.c_str()))
            CopyMember(parameters, parameter.name.c_str(), *value);
    GC_PopTempRoots(1);
    return true;
}

// Names come in the description's order. With nothing to list the output keeps its value, which is
// how fx_get_parameter_names comes to return its preset -1.
void EffectInstance::GetParameterNames(RValue* out)
{
    if (host == nullptr || description == nullptr || description->parameters.empty())
        return;
    RValue names = Effect_NewArray();
    // Runs from the last index down, so the first store already reaches the highest index: three
    // names are stored at 2, 1, 0.
    for (int index = static_cast<int>(description->parameters.size()) - 1; index >= 0; --index) {
        RValue text;
        RValue::SetString(&text, description->parameters[static_cast<size_t>(index)].name.c_str());
        Array_SetElement(&names, &text, index);
    }
    *out = names;
}

// Unlike GetParameter this neither asks the description nor makes a missing member, so it also
// reaches undeclared ones such as the single-layer flag.
RValue* EffectInstance::FindHostMember(const char* name) { return host != nullptr ? host->FindMember(name) : nullptr; }

// A refused value leaves the old one in place and is reported on the console, not raised as a
// script error. An unset value, or an effect without parameters, is refused without a message.
bool EffectInstance::SetParameter(const char* name, const RValue& value)
{
    if (host == nullptr || description == nullptr || description->parameters.empty() || value.Kind() == VALUE_UNSET)
        return false;
    const EffectParameter* parameter = EffectDescription_Find(*description, name);
    // This reason stands when the name is not found; if the value is what does not fit,
    // EffectParameter_Accepts overwrites it.
    std::string problem = "it has no parameter of that name";
    if (parameter == nullptr || !EffectParameter_Accepts(*parameter, value, &problem)) {
        DebugConsole->Output("Effect \"%s\": parameter \"%s\" not set: %s\n", description->name.c_str(),
            name != nullptr ? name : "", problem.c_str());
        return false;
    }
    CopyMember(host, name, value);
    return true;
}

// Walks the description, not the source: extra members of the source are ignored, and parameters
// missing from it keep their value. The result is true even if SetParameter refused some of the
// values.
bool EffectInstance::SetParameters(WZObjectBase* source)
{
    if (host == nullptr || description == nullptr || description->parameters.empty() || source == nullptr)
        return false;
    for (const EffectParameter& parameter : description->parameters)
        if (const RValue* value = source->FindMember(parameter.name.c_str()))
            SetParameter(parameter.name.c_str(), *value);
    return true;
}

// Neither the name nor the values are checked against the description. The type decides how the
// block is read; a count of 0 or 1 stores a single value, a higher one an array.
void EffectInstance::SetParameterRaw(const char* name, int type, int count, const EffectValues& data)
{
    if (host == nullptr || name == nullptr)
        return;
    RValue* member = host->GetOrCreateMember(name);
    *member = Effect_Undefined();
    if (count < 2) {
        *member = EffectValues_Element(data, type, 0);
        return;
    }
    RValue elements = Effect_NewArray();
    for (int index = count - 1; index >= 0; --index) {
        const RValue element = EffectValues_Element(data, type, index);
        Array_SetElement(&elements, &element, index);
    }
    // The member slot stays where it is: value slots never move.
    *host->GetOrCreateMember(name) = elements;
}

// Takes the raw path, so it works whether or not the description declares the flag. The one-byte
// block ends up as an int32 member holding 1 or 0.
void EffectInstance::SetSingleLayer(bool single)
{
    EffectValues flag;
    flag.bytes = {static_cast<uint8_t>(single ? 1 : 0)};
    SetParameterRaw(EFFECT_SINGLE_LAYER_MEMBER, PARAMETER_BOOL, 1, flag);
}

// A parameter with no name or no defaults gets no member here. A default block shorter than the
// total is filled up with zeros: for four floats and a block of 8 bytes, elements 2 and 3 become
// 0.
void EffectInstance::SetDefaults()
{
    if (description == nullptr)
        return;
    for (const EffectParameter& parameter : description->parameters)
        if (!parameter.name.empty() && parameter.defaults)
            SetParameterRaw(parameter.name.c_str(), parameter.type, EffectParameter_Total(parameter), *parameter.defaults);
}
