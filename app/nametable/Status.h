#pragma once
// The status line's fields: one pass starts with DrawStatInit, then each drawer places its fields
// one slot after another.

#include <string>

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(DrawStatInit);

namespace qor {

// The field in the status colour `colour` (0 label, 1 value) at the next slot, which it takes.
void DrawStatusField(const std::string& text, int colour);

}  // namespace qor
