/*
 * Holds the one table of limits, built at the first call and shared by reference.
 */
#include "Files/Networking/Network_Limits.h"

NetworkLimits& Network_Limits()
{
    static NetworkLimits limits;
    return limits;
}
