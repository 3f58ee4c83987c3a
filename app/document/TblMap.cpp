// The TBL map of the text-writing tool (qor::document::EmptyTblMap).

#include "document/kernels/TblMap.h"
#include "base/Controller.h"
#include "document/Tools.h"

// (): no tile has a TBL character.
KRL_SCRIPT(tblchrsClear) { g.set_tblchrs(qor::document::EmptyTblMap()); }
