#pragma once
// The instance that puts a copy's picture on the system clipboard in its first draw: the copy hands it
// the temporary file's name and the picture, then marks it complete.

#include "AppLayer/Krl.h"

namespace qor::tools {

#define QOR_CLIPBOARD_EXPORT_VARIABLES(X)                                                                              \
    X(filename, Any)                                                                                                   \
    X(mysurf, Int)                                                                                                     \
    X(initialized, Bool)
KRL_INSTANCE(ClipboardExport, QOR_CLIPBOARD_EXPORT_VARIABLES)

}  // namespace qor::tools
