/*
 * Turns script calls about asset tags into tag manager calls and their answers into a number or an
 * array. A call first sets its default result (0 or an empty array), then resolves its arguments,
 * and reaches the manager only if that succeeds, so a bad call returns the default. Calls on an
 * asset share one resolver for the name or index forms, and the tag-taking ones also share the tag
 * list reader. Argument count and type faults are raised as errors, while a bad tag list is just
 * logged. No state is kept here; the tags live in the manager.
 */
#include "Files/Tags/Tag_Builtins.h"

#include <cstring>
#include <string>
#include <vector>

#include "Files/AssetFunction/Function_Resource.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Tags/TagManager.h"
#include "Files/Value/Error.h"

namespace {

// The asset-taking forms: the built-in's name in messages (asset_has_tags reports as asset_has_tag),
// whether it takes a tag list, and so where its optional type argument sits.
struct AssetCall {
    const char* name;
    bool takesTags;
};

struct Asset {
    int index = -1;
    int kind = -1;
};

// The asset of the arguments; false (the error raised) for a wrong count or a missing type.
bool ResolveAsset(const AssetCall& call, int argc, RValue* args, Asset* asset)
{
    // Also the position of the optional type: args[1] without a tag list, args[2] with one. A call
    // by name may carry the type too, but it is ignored, as the lookup supplies the kind.
    const int required = call.takesTags ? 2 : 1;
    if (argc < required || argc > required + 1) {
        Error_Raise("%s() - wrong number of arguments", call.name);
        return false;
    }
    if (args[0].Kind() == VALUE_STRING) {
        asset->index = Asset_FindByName(WZGS(args, 0), &asset->kind);
        // An unknown name raises no error. It passes on a negative index, for which adding,
        // removing and clearing tags answer false.
        if (asset->index < 0)
            asset->kind = -1;
        return true;
    }
    if (argc == required) {
        Error_Raise("%s() - asset type argument is required", call.name);
        return false;
    }
    asset->index = WZGI32(args, 0);
    // Keeps the type within the 8 bits that the key has above the index.
    asset->kind = WZGI32(args, required) & 0xFF;
    return true;
}

// A string, or the strings of an array (other elements skipped); false (logged) for anything else.
bool TagList(const char* name, const RValue& value, std::vector<std::string>* tags)
{
    if (value.Kind() == VALUE_STRING) {
        // WZGS reads from an argument array by position, so the single value is passed as an array
        // of one; the cast is needed as it takes a non-const pointer.
        tags->push_back(WZGS(const_cast<RValue*>(&value), 0));
        return true;
    }
    if (value.Kind() != VALUE_ARRAY) {
        DebugConsole->Output("%s: parameter %d should be string or array of strings\n", name, 2);
        return false;
    }
    // An array without items is accepted if its length is 0; the loop below then never touches the
    // pointer.
    if (value.pRefArray == nullptr || (value.pRefArray->length > 0 && value.pRefArray->items == nullptr)) {
        DebugConsole->Output("%s: array parameter %d invalid\n", name, 2);
        return false;
    }
    for (int i = 0; i < value.pRefArray->length; ++i) {
        RValue* element = &value.pRefArray->items[i];
        if (element->Kind() == VALUE_STRING)
            tags->push_back(WZGS(element, 0));
    }
    // True even when no string was found, so the operation still runs with an empty list.
    return true;
}

// The asset and tag list of a listing call, then the manager's answer as 1 or 0.
template <typename Operation>
void WithAssetAndTags(RValue& result, const AssetCall& call, int argc, RValue* args, Operation operation)
{
    // Set before anything can fail, so that an early way out leaves 0.
    result = 0.0;
    Asset asset;
    std::vector<std::string> tags;
    // The order matters: ResolveAsset has checked the argument count before args[1] is read, and a
    // call it refuses gives no second message about the list.
    if (ResolveAsset(call, argc, args, &asset) && TagList(call.name, args[1], &tags))
        result = operation(asset, tags) ? 1.0 : 0.0;
}

}  // namespace

void F_AssetAddTags(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    WithAssetAndTags(result, {"asset_add_tags", true}, argc, args,
        [](const Asset& asset, const auto& tags) { return TagManager_AddTags(asset.index, asset.kind, tags); });
}

void F_AssetRemoveTags(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    WithAssetAndTags(result, {"asset_remove_tags", true}, argc, args,
        [](const Asset& asset, const auto& tags) { return TagManager_RemoveTags(asset.index, asset.kind, tags); });
}

void F_AssetHasTags(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    WithAssetAndTags(result, {"asset_has_tag", true}, argc, args,
        [](const Asset& asset, const auto& tags) { return TagManager_HasTags(asset.index, asset.kind, tags, true); });
}

void F_AssetHasAnyTag(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    WithAssetAndTags(result, {"asset_has_any_tag", true}, argc, args,
        [](const Asset& asset, const auto& tags) { return TagManager_HasTags(asset.index, asset.kind, tags, false); });
}

// Takes no tag list, so args[1] is the type here and the shared tag-taking path does not fit.
void F_AssetClearTags(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0.0;
    Asset asset;
    if (ResolveAsset({"asset_clear_tags", false}, argc, args, &asset))
        result = TagManager_ClearTags(asset.index, asset.kind) ? 1.0 : 0.0;
}

void F_AssetGetTags(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Created before the arguments are checked, so a failed call still returns an empty array.
    Array_CreateResult(result);
    Asset asset;
    if (!ResolveAsset({"asset_get_tags", false}, argc, args, &asset))
        return;
    for (const std::string& tag : TagManager_GetTags(asset.index, asset.kind))
        Array_AppendText(result, tag.data(), tag.data() + tag.size());
}

void F_TagGetAssetIds(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Array_CreateResult(result);
    std::vector<std::string> tags;
    if (!TagList("tag_get_asset_ids", args[0], &tags))
        return;
    // The kind is masked off: key 0x01000005 is returned as 5. Asked with -1, the ids of different
    // kinds come back in one array without telling them apart.
    for (const int32_t key : TagManager_FindAssets(tags, WZGI32(args, 1)))
        Array_Append(result, RValue(static_cast<double>(key & 0xFFFFFF)));
}

void F_TagGetAssets(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Array_CreateResult(result);
    std::vector<std::string> tags;
    if (!TagList("tag_get_assets", args[0], &tags))
        return;
    // Names need the kind as well as the index, so both halves of the key go to the lookup.
    for (const int32_t key : TagManager_FindAssets(tags, -1)) {
        // Assets that no longer exist (or kinds without names) are not listed.
        if (const char* name = Asset_GetName(key & 0xFFFFFF, key >> 24))
            Array_AppendText(result, name, name + std::strlen(name));
    }
}

void Tag_InitFunctions()
{
// Each row of TAG_BUILTINS becomes one Function_Add call. The header declares the functions from
// the same rows, so a new built-in needs a row there and its definition here. The macro brings its
// own semicolon.
#define TAG_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    TAG_BUILTINS(TAG_REGISTER_BUILTIN)
#undef TAG_REGISTER_BUILTIN
}
