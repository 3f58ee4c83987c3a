/*
 * Runs an extension function by id with the current self and other, giving 0.0 for an id below the
 * extension range.
 */
#include "AppLayer/Extension.h"

#include "AppLayer/Context.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

namespace krl::detail {

void CallExtensionId(int id, int argc, RValue** arguments, RValue& result)
{
    result = 0.0;
    if (id < FUNCTION_INDEX_EXTENSION_BASE)
        return;
    Extension_Call(CurrentSelf(), CurrentOther(), result, argc, id, arguments);
}

}  // namespace krl::detail
