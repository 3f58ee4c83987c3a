// The command-line parameters and environment variables, for scripts and for the runtime.

#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/IO/File_Builtins.h"
#include "Files/Option/CommandLine.h"
#include "Files/Support/Support_Various.h"
#include "Files/Value/String.h"

int Parameter_Count() { return CommandLine_ParameterCount(); }

// The copy belongs to the caller, who has to free it.
void Parameter_Get(char** out, int index) { *out = String_Duplicate(CommandLine_Parameter(index)); }

void F_ParameterCount(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Parameter_Count());
}

void F_ParameterString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The command line's own text is used without a copy, so nothing is freed here. A null
    // parameter becomes the empty text.
    const char* parameter = CommandLine_Parameter(WZGI32(args, 0));
    RValue::SetString(&result, parameter != nullptr ? parameter : "");
}

void F_EnvironmentGetVariable(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The value is this function's to free, and only after the result has been set from it. An
    // unset variable gives the empty text.
    char* value = GetEnvironmentVariableUTF8(WZGS(args, 0));
    RValue::SetString(&result, value != nullptr ? value : "");
    MEM_FREE(value);
}
