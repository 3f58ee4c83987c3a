// The undo history. Its snapshots come with the document model; the start-up chain already relies
// on the position starting at 0.

#include "AppLayer/Krl.h"
#include "shell/Controller.h"

KRL_SCRIPT(ActionHistoryInit) { g.set_historypos(0); }
