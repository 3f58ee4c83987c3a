#pragma once
// The instance variables of the NESmaker sheet exporter (`obj_nesmakerexportchr`): it writes nothing
// until `initialized`, then writes `filename` in its next Step.

#include "AppLayer/Krl.h"

#define QOR_NESMAKER_EXPORTER_VARIABLES(X)                                                                             \
    X(initialized, Bool)                                                                                               \
    X(filename, Text)
KRL_INSTANCE(NesmakerExporter, QOR_NESMAKER_EXPORTER_VARIABLES)

namespace qor::formats {

// The exporter's work: the active page, or the band its selection spans, as a sheet file at path;
// false when the file could not be written.
bool SaveActiveSheet(const krl::Value& path);

}  // namespace qor::formats
