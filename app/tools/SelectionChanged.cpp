// The mark that a selection changed, which the tool dispatch turns into an undo step.

#include "shell/Controller.h"
#include "tools/Tools.h"

KRL_SCRIPT(SelectionChangedTrue) { g.set_selectionchanged(true); }
