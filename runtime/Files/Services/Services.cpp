/*
 * Expands the one record list three times: to define each global, to collect the type names of
 * those whose installed flag is still false, and to assign each a freshly default-constructed
 * value, so a record added to the list gets all three.
 */
#include "Files/Services/Services.h"

// The null services are constant data: every record is ready before any code runs.
#define SERVICES_DEFINE(Type, global) constinit Type global;
SERVICE_RECORDS(SERVICES_DEFINE)
#undef SERVICES_DEFINE

std::vector<std::string> Services_Missing()
{
    std::vector<std::string> missing;
#define SERVICES_CHECK(Type, global)                                                                                   \
    if (!global.installed)                                                                                             \
        missing.emplace_back(#Type);
    SERVICE_RECORDS(SERVICES_CHECK)
#undef SERVICES_CHECK
    return missing;
}

void Services_Clear()
{
#define SERVICES_CLEAR(Type, global) global = Type{};
    SERVICE_RECORDS(SERVICES_CLEAR)
#undef SERVICES_CLEAR
}
