// Two fixed tables of one nametable, made once at start-up and only read afterwards: attributelookup
// (cell -> attribute byte) and namtilequadrant (pixel row and tile column -> quadrant); their
// entries are qor::nametable::AttributeByteOfCell and QuadrantOfPixelRowColumn.

#include "nametable/kernels/LookupTables.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "base/Table.h"

KRL_SCRIPT(AttributeLookupTable)
{
    krl::CallScript(QuadrantLookupTable);
    g.set_attributelookup(qor::TableOf(qor::nametable::ATTRIBUTE_LOOKUP_ENTRIES, qor::nametable::AttributeByteOfCell));
}

KRL_SCRIPT(QuadrantLookupTable)
{
    g.set_namtilequadrant(
        qor::TableOf(qor::nametable::QUADRANT_LOOKUP_ENTRIES, qor::nametable::QuadrantOfPixelRowColumn));
}
