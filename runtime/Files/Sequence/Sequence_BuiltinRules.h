#pragma once
// What the sequence and curve built-ins share: making an asset in its table, destroying one with the
// checks scripts get, and the existence test of a struct or an id.

#include "Files/Sequence/Sequence_PropertyRules.h"
#include "Files/Value/Error.h"

struct AssetBuiltinTexts {
    const char* createFailed;  // no slot for a new one
    const char* destroyCount;  // destroy called with a count other than one
    const char* notValid;      // destroy of something that names no asset
    const char* fromGameData;  // destroy of an asset the game data holds
    const char* existsCount;   // exists called with a count other than one
};

// The asset as a struct (a reference), or -1 with the failure when none could be made.
template <typename T>
void AssetBuiltin_Create(RValue& result, T* created, const AssetBuiltinTexts& texts)
{
    result = -1.0;
    if (created == nullptr) {
        Error_Raise("%s", texts.createFailed);
        return;
    }
    Sequence_SetObjectOrNone(result, created);
}

// An asset of the game data stays; a wrong count is reported and the first argument still taken.
template <typename T>
void AssetBuiltin_Destroy(RValue& result, int argc, RValue* args, const AssetBuiltinTexts& texts,
    T* (*resolve)(const RValue& value), void (*free)(T* asset))
{
    result = -1.0;
    if (argc != 1)
        Error_Raise("%s", texts.destroyCount);
    if (argc < 1)
        return;
    T* asset = resolve(args[0]);
    if (asset == nullptr) {
        Error_Raise("%s", texts.notValid);
        return;
    }
    if (asset->fromGameData) {
        Error_Raise("%s", texts.fromGameData);
        return;
    }
    free(asset);
}

// A struct counts while its table holds it; any other value is read as an id.
inline void AssetBuiltin_Exists(RValue& result, int argc, RValue* args, const AssetBuiltinTexts& texts, int32_t kind,
    bool (*holds)(const WZObjectBase* object), bool (*exists)(int32_t id))
{
    result = -1.0;
    if (argc != 1) {
        Error_Raise("%s", texts.existsCount);
        return;
    }
    if (args[0].Kind() == VALUE_OBJECT)
        result = holds(Sequence_ObjectOfKind(args[0], kind)) ? 1.0 : 0.0;
    else
        result = exists(args[0].ToInt32()) ? 1.0 : 0.0;
}
