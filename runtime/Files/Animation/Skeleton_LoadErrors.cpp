/*
 * Keeps a single record, created on first use, which the counter updates through the accessor.
 */
#include "Files/Animation/Skeleton_LoadErrors.h"

#include <utility>

SkeletonLoadErrors& Skeleton_LoadErrors()
{
    static SkeletonLoadErrors errors;
    return errors;
}

void Skeleton_CountLoadError(std::string text)
{
    SkeletonLoadErrors& errors = Skeleton_LoadErrors();
    ++errors.count;
    errors.lastText = std::move(text);
}
