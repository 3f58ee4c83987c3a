#pragma once
// The runtime's collector and value that the inline root handling of AppLayer/Roots.h works on.

#include "Files/Base/GC.h"
#include "Files/Value/Value.h"
