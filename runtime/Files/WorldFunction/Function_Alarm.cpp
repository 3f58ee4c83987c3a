/*
 * Reads and writes one alarm slot of the calling instance. Both built-ins reach the slot through
 * AlarmOf, so they refuse the same selves and the same indexes. A refused read yields -1 and a
 * refused write is dropped without a report.
 */
#include "Files/WorldFunction/Function_Alarm.h"

#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Instance/Instance.h"

namespace {
// The alarm of that index, or null; the index is compared unsigned, so negative ones are out too.
int32_t* AlarmOf(CInstance* self, int index)
{
    // The kind is tested before the alarm array is touched, because self may really be a struct.
    if (self == nullptr || Instance_AsObject(self)->objectKind != OBJECT_KIND_INSTANCE)
        return nullptr;
    return static_cast<unsigned>(index) < INSTANCE_ALARM_COUNT ? &self->alarm[index] : nullptr;
}
}  // namespace

void F_Alarm_Get(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const int32_t* alarm = AlarmOf(self, WZGI32(args, 0));
    result = alarm != nullptr ? static_cast<double>(*alarm) : -1.0;
}

void F_Alarm_Set(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    const int index = WZGI32(args, 0);
    const int32_t value = WZGI32(args, 1);
    if (int32_t* alarm = AlarmOf(self, index))
        *alarm = value;
}

void Alarm_RegisterFunctions()
{
#define ALARM_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    ALARM_BUILTINS(ALARM_REGISTER_BUILTIN)
#undef ALARM_REGISTER_BUILTIN
}
