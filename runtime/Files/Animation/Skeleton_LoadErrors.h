#pragma once
// The skeleton bodies that failed to load, from the game data or from a file added at run time: how
// many, and the text of the last failure. Start-up ends with a fatal error when any failed before it
// was over. Main thread only.

#include <string>

struct SkeletonLoadErrors {
    int count = 0;
    std::string lastText;
};

SkeletonLoadErrors& Skeleton_LoadErrors();
// One more failure, whose text becomes the last.
void Skeleton_CountLoadError(std::string text);
