#pragma once
// Buses and effect structs as script values: creating them, the emitters on a bus, and reading a
// value as a bus or an effect. A value of another kind reads as none (scripts may pass anything).

#include <cstdint>
#include <vector>

#include "Files/Value/Value.h"

class AudioBus;
class AudioEffectStruct;
class WZObjectBase;

// A new bus in the registry; none without one.
AudioBus* Audio_CreateBus();
// A new effect struct of the type, its parameters read from the params struct's members (none: the
// defaults); none for a type outside 0-6.
AudioEffectStruct* Audio_CreateEffect(uint32_t type, WZObjectBase* params);
// The indices, in table order, of the active emitters on the bus.
std::vector<int32_t> Audio_GetBusEmitters(const AudioBus* bus);
// Every active emitter on the bus moves to the main bus (nothing for none or the main bus).
void Audio_ClearBusEmitters(AudioBus* bus);

RValue Audio_ObjectValue(WZObjectBase* object);
AudioBus* Audio_BusOfValue(const RValue& value);
AudioEffectStruct* Audio_EffectOfValue(const RValue& value);
