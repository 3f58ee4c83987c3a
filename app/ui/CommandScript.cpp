// Commands named in the interface's tables, looked up when a table is built.

#include <cstdlib>

#include "GameNames.h"
#include "ui/Ui.h"

namespace qor::ui {

double CommandScript(const char* name)
{
    const double index = krl::asset_get_index(name).Real();
    if (index < 0 || !krl::script_exists(index).Truthy())
        return krl::asset_get_index("BtScrDefault").Real();
    return index;
}

krl::Value NamedNumber(const char* nameOrNumber)
{
    char* end = nullptr;
    const double number = std::strtod(nameOrNumber, &end);
    if (end != nameOrNumber && *end == '\0')
        return number;
    return krl::variable_instance_get(krl::instance_find(qor::object::g, 0), nameOrNumber);
}

}  // namespace qor::ui
