// Commands named in the interface's tables, looked up when a table is built.

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "GameNames.h"
#include "shell/LaterScripts.h"
#include "ui/Ui.h"

namespace {

bool Later(const char* name)
{
#define QOR_LATER_NAME(Name) #Name,
    // A list, not an array: there may be no stand-in left.
    static const std::initializer_list<const char*> LATER = {QOR_LATER_SCRIPTS(QOR_LATER_NAME)};
#undef QOR_LATER_NAME
    for (const char* later : LATER)
        if (std::strcmp(later, name) == 0)
            return true;
    return false;
}

}  // namespace

namespace qor::ui {

double CommandScript(const char* name)
{
    const double index = krl::asset_get_index(name).Real();
    if (index < 0 || Later(name) || !krl::script_exists(index).Truthy())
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
