#pragma once
// The script language's `with`: the body runs once per instance the target names (an instance id,
// an object index, all, self or other), with that instance as self and the previous self as other:
//
//     krl::With(qor::object::g, [] { krl::alarm_set(0, 1); });   // the controller's alarm
//
// A target that names no instance runs the body not at all.

#include <functional>

#include "AppLayer/Value.h"

namespace krl {

void With(const Value& target, const std::function<void()>& body);

}  // namespace krl
