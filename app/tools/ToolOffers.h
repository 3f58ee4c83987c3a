#pragma once
// Which tools the current module offers, from the controller's table: a loop over every tool reads the
// table and the module once, not once a tool.

#include "AppLayer/Krl.h"

namespace qor::tools {

class ModuleOffers {
public:
    ModuleOffers();
    // Whether `tool` (-1 for none) is offered in the module current when this was made.
    bool Offered(int tool) const;

private:
    krl::Value m_table;
    int m_module;
};

}  // namespace qor::tools
