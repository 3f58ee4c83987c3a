// The arguments of the running bytecode call: argument[index], argument0 ... argument15 and their
// count. Writes stay inside the arguments the call was given: a position at or past the count raises
// the read's error instead of storing beside them.

#include "Files/BuiltInVariable/BuiltIn_Convert.h"
#include "Files/BuiltInVariable/BuiltIn_List.h"
#include "Files/Instance/Instance.h"
#include "Files/VM/VM_Exec.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

namespace {

constexpr int ARGUMENT_POSITIONS = 16;

int ArgumentCount() { return g_VMCurrentRun != nullptr ? g_VMCurrentRun->argCount : 0; }

// The argument at that position, or null after raising the error for one the call was not given.
RValue* ProvidedArgument(int position)
{
    if (position < 0 || position >= ArgumentCount()) {
        Error_Raise("illegal access of argument, argument is not provided to script");
        return nullptr;
    }
    return &g_VMCurrentRun->args[position];
}

bool GV_argument(CInstance*, int arrayIndex, RValue* out)
{
    RValue* argument = ProvidedArgument(arrayIndex);
    if (argument == nullptr)
        return false;
    *out = *argument;
    return true;
}
bool SV_argument(CInstance*, int arrayIndex, RValue* value)
{
    RValue* argument = ProvidedArgument(BuiltIn_Element(arrayIndex, ARGUMENT_POSITIONS));
    if (argument == nullptr)
        return false;
    *argument = *value;
    return true;
}

// Undefined past the count; an index reads an element of the array the argument holds.
template <int Position>
bool GetArgumentN(CInstance* self, int arrayIndex, RValue* out)
{
    if (ArgumentCount() <= Position)
        return BuiltIn_SetUndefined(out);
    return Array_GetValue(out, &g_VMCurrentRun->args[Position], self, arrayIndex, false, false);
}
template <int Position>
bool SetArgumentN(CInstance* self, int arrayIndex, RValue* value)
{
    RValue* argument = ProvidedArgument(Position);
    if (argument == nullptr)
        return false;
    Array_SetValue(argument, value, self, arrayIndex);
    return true;
}
template <int Position>
constexpr BuiltInAccessors ArgumentN{GetArgumentN<Position>, SetArgumentN<Position>};

// Event code runs with the relative-argument flag cleared, and nothing else runs scripts with it set.
bool GV_argument_relative(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, 0.0); }
bool GV_argument_count(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, ArgumentCount()); }

}  // namespace

const BuiltInAccessors BI_argument_relative{GV_argument_relative, nullptr};
const BuiltInAccessors BI_argument{GV_argument, SV_argument};
const BuiltInAccessors BI_argument0 = ArgumentN<0>;
const BuiltInAccessors BI_argument1 = ArgumentN<1>;
const BuiltInAccessors BI_argument2 = ArgumentN<2>;
const BuiltInAccessors BI_argument3 = ArgumentN<3>;
const BuiltInAccessors BI_argument4 = ArgumentN<4>;
const BuiltInAccessors BI_argument5 = ArgumentN<5>;
const BuiltInAccessors BI_argument6 = ArgumentN<6>;
const BuiltInAccessors BI_argument7 = ArgumentN<7>;
const BuiltInAccessors BI_argument8 = ArgumentN<8>;
const BuiltInAccessors BI_argument9 = ArgumentN<9>;
const BuiltInAccessors BI_argument10 = ArgumentN<10>;
const BuiltInAccessors BI_argument11 = ArgumentN<11>;
const BuiltInAccessors BI_argument12 = ArgumentN<12>;
const BuiltInAccessors BI_argument13 = ArgumentN<13>;
const BuiltInAccessors BI_argument14 = ArgumentN<14>;
const BuiltInAccessors BI_argument15 = ArgumentN<15>;
const BuiltInAccessors BI_argument_count{GV_argument_count, nullptr};
