#pragma once
// Effect descriptions: what a layer effect or filter is (a filter runs a shader, an effect a
// constructor script) and its parameters, described in JSON. They come from the game data's "FEDS"
// chunk (u32 not read, u32 count, one offset per entry; entry: {name, JSON text}), from a global
// variable named after the effect with "_info" appended, or, failing both, from the name alone.
// Descriptions are kept by name for the run. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Files/GameData/GameData.h"

enum EffectKind { EFFECT_NONE = 0, EFFECT_FILTER = 1, EFFECT_SCRIPT = 2 };
enum EffectParameterType { PARAMETER_UNKNOWN = 0, PARAMETER_FLOAT, PARAMETER_INT, PARAMETER_BOOL, PARAMETER_SAMPLER };

// A block of values of the parameter's type: floats, int32s, bools (one byte) or sampler names.
struct EffectValues {
    std::vector<uint8_t> bytes;      // floats, ints and bools
    std::vector<std::string> names;  // samplers: sprite names
};

struct EffectParameter {
    std::string name;
    std::string displayName;
    int type = PARAMETER_UNKNOWN;
    int elements = 0;
    int arraySize = 0;
    std::unique_ptr<EffectValues> defaults, minimum, maximum;  // null when absent
    bool repeat = false;
    bool filter = false;
};

struct EffectDescription {
    std::string name;
    std::string displayName;
    std::string targetName;  // the shader (filters) or constructor script (effects)
    int kind = EFFECT_NONE;
    std::vector<EffectParameter> parameters;
};

// Fills the description from its JSON text; a text that does not parse raises "JSON parse error" and
// leaves the description as it was.
void ParseEffectDescription(EffectDescription* description, const char* json);
// Parses every entry of the chunk into the catalogue; false (the load refused) for an entry outside the file.
bool FEDS_Load(const GameDataView& file, const GameDataChunk& chunk);
bool Effects_RegisterChunkLoader();
// Never null: the catalogue's, else one made from the name's "_info" variable or from the name.
const EffectDescription* GetEffectDescription(const char* name);
void Effects_FreeAll();
