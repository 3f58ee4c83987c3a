#pragma once
// debug_event("ResourceCounts"): the census of the tables this runtime has, as real members of the
// result in the order of the debug-event result, and one line each on the debug console unless
// silent. Tables of parts not built yet are left out.

class WZObjectBase;

void Run_ResourceCounts(WZObjectBase* result, bool silent);
