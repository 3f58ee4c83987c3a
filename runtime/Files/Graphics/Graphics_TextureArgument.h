#pragma once
// Texture arguments that may be texture-page entry handles (as the sprite and font texture queries
// give them). A script's number is read as an entry only when it points at a whole entry inside the
// loaded game data, where every such entry lies: it is never taken as an address anywhere else.

#include <cstdint>

struct TPAGEntry;

const TPAGEntry* Texture_PageEntryOf(int64_t value);
