#pragma once
// The runtime's instance table and variable access that the controller's inline bound path of
// AppLayer/Controller.h reads.

#include "Files/Code/CompiledLink.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableNames.h"
