#pragma once
// The status line's fields: one pass starts with DrawStatInit, then each drawer places its fields
// one slot after another.

#include <string>

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(DrawStatInit);

namespace qor {

// A drawer's run of fields from the next free slot on; the slots' places, their row and the status
// colours are read once for the run.
class StatusLine {
public:
    StatusLine();
    // The field in the status colour `colour` (0 label, 1 value) at the next slot, which it takes.
    void Draw(const std::string& text, int colour);

private:
    krl::Value m_places;
    double m_colours, m_y;
    int m_slot;
};

}  // namespace qor
