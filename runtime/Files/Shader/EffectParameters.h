#pragma once
// The values of effect parameters: how a block of a description or a room record becomes the
// members of a host, which script values a parameter takes, and whether a filter's shader declares
// every parameter of its description with a matching kind and size.

#include <string>

#include "Files/Graphics/Graphics_Effects.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/Value/Value.h"

struct DeviceShader;

RValue Effect_Undefined();
RValue Effect_Int32(int32_t number);
// A value holding a new empty array.
RValue Effect_NewArray();

// Values of one element x max(array size, 1): what the parameter's block and its members hold.
int EffectParameter_Total(const EffectParameter& parameter);
const EffectParameter* EffectDescription_Find(const EffectDescription& description, const char* name);

// Element `index` of the block as a script value: a float as a real, int32 for ints, 0 or 1 for bools,
// the index of the named sprite (-1 unknown) for samplers.
RValue EffectValues_Element(const EffectValues& values, int type, int index);

// False, with the reason, for a value that the parameter cannot hold: a number for one value, an
// array of exactly its total of numbers for more.
bool EffectParameter_Accepts(const EffectParameter& parameter, const RValue& value, std::string* problem);

// A room record's parameter as a block of the description's parameter; false, with the reason, for
// a name the description does not declare, or values of another type or count.
bool EffectParameters_FromRecord(
    const EffectDescription& description, const CLayerEffectParam& param, EffectValues* out, std::string* problem);

// Every declared parameter found in the shader with the kind and size it declares; false, with the
// reason, for the first that is not.
bool EffectParameters_MatchShader(const EffectDescription& description, const DeviceShader& shader, std::string* problem);
