#pragma once
// StructObject: the record of the plain structs WZObjectBase_Alloc makes. Its variable map lives in
// the record itself, so a struct and the index of its first variables are one memory-manager
// allocation; the values themselves come from the value pool, as every object's do. To everything
// else it is a WZObjectBase whose `variables` happens to point into its own record.

#include "Files/Base/Object.h"
#include "Files/Base/ObjectVariableMap.h"

class StructObject final : public WZObjectBase {
public:
    StructObject(uint32_t slotCount, uint32_t defaultKind);
    ~StructObject() override;

private:
    VariableMap m_members{VariableMap::Placement::Embedded};
};
