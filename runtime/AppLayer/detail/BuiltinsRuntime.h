#pragma once
// The built-in registry whose entries the typed built-in calls of AppLayer/Builtins.h reach.

#include "Files/Code/Function_Registry.h"
