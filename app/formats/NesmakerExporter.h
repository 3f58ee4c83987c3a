#pragma once
// The instance variables of the NESmaker sheet exporter (`obj_nesmakerexportchr`): it writes nothing
// until `initialized`, then writes `filename` in its next Step.

#include "AppLayer/Krl.h"

#define QOR_NESMAKER_EXPORTER_VARIABLES(X)                                                                             \
    X(initialized, Bool)                                                                                               \
    X(filename, Text)
KRL_INSTANCE(NesmakerExporter, QOR_NESMAKER_EXPORTER_VARIABLES)
