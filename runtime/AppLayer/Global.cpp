#include "AppLayer/Global.h"

#include <utility>

#include "Files/Variable/VariableAccess.h"
#include "Files/Variable/VariableNames.h"

namespace krl::detail {

int GlobalId(const NameRecord& name) { return name.id >= 0 ? name.id : Variable_FindOrAddSlot(nullptr, name.name); }

Value ReadGlobal(int id)
{
    RValue value;
    Variable_Global_Get(id, ARRAY_INDEX_NONE, &value, false, false);
    return Value::Adopt(std::move(value));
}

void WriteGlobal(int id, const Value& value) { Variable_Global_Set(id, ARRAY_INDEX_NONE, &value.Raw()); }

}  // namespace krl::detail
