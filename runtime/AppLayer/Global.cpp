/*
 * Carries the header templates' calls to the runtime, as reads and writes of whole variables,
 * never of an element. Variables of the global object go by slot id, while built-ins are looked up
 * by name at every call.
 */
#include "AppLayer/Global.h"

#include <utility>

#include "Files/Value/Error.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"

namespace krl::detail {

Value ReadGlobal(int id)
{
    RValue value;
    Variable_Global_Get(id, ARRAY_INDEX_NONE, &value, false, false);
    return Value::Adopt(std::move(value));
}

void WriteGlobal(int id, const Value& value) { Variable_Global_Set(id, ARRAY_INDEX_NONE, &value.Raw()); }

namespace {

// The registry entry of a global built-in, else null with the name reported.
int BuiltinGlobalId(const char* name)
{
    const int id = Variable_BuiltIn_Find(name);
    // The count is the first id accepted: with a count of 10, id 9 is reported and id 10 is
    // returned.
    if (id >= Variable_BuiltIn_InstanceCount())
        return id;
    Error_Raise("%s is not a global built-in variable", name);
    return -1;
}

}  // namespace

Value ReadBuiltinGlobal(const char* name)
{
    RValue value;
    const int id = BuiltinGlobalId(name);
    if (id >= 0)
        Variable_BuiltIn_Get(nullptr, id, ARRAY_INDEX_NONE, &value);
    return Value::Adopt(std::move(value));
}

void WriteBuiltinGlobal(const char* name, const Value& value)
{
    const int id = BuiltinGlobalId(name);
    if (id < 0)
        return;
    const BuiltInVariable* entry = Variable_BuiltIn_Entry(id);
    if (!entry->canSet) {
        Error_Raise("unable to set built in variable %s\n", name);
        return;
    }
    // The setter takes a pointer it could write through, so it gets a copy of the caller's const
    // value.
    RValue copy = value.Raw();
    Variable_BuiltIn_Set(nullptr, id, ARRAY_INDEX_NONE, &copy);
}

}  // namespace krl::detail
