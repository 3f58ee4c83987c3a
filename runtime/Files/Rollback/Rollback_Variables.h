#pragma once
// The set variables of an object (own map and dense slots, values that are not unset) in ascending
// slot order: the order in which states are written and compared. The limit on how deep values may
// nest in a state, so a hostile or damaged state cannot exhaust the stack.

#include <cstdint>
#include <vector>

struct RValue;
class WZObjectBase;

constexpr int ROLLBACK_MAX_NESTING = 1024;

struct RollbackVariable {
    int32_t slot;
    RValue* value;
};

void Rollback_SetVariables(const WZObjectBase* object, std::vector<RollbackVariable>* out);
