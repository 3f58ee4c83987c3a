#pragma once
// The asset-tag built-ins: an asset named by its name, or by its index and an asset-kind argument;
// tags given as a string or an array of strings.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define TAG_BUILTINS(X)                                                                                                \
    X("asset_add_tags", 2, F_AssetAddTags)                                                                             \
    X("asset_remove_tags", 2, F_AssetRemoveTags)                                                                       \
    X("asset_clear_tags", 1, F_AssetClearTags)                                                                         \
    X("asset_get_tags", 1, F_AssetGetTags)                                                                             \
    X("asset_has_tags", 2, F_AssetHasTags)                                                                             \
    X("asset_has_any_tag", 2, F_AssetHasAnyTag)                                                                        \
    X("tag_get_asset_ids", 2, F_TagGetAssetIds)                                                                        \
    X("tag_get_assets", 1, F_TagGetAssets)

TAG_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Tag_InitFunctions();
