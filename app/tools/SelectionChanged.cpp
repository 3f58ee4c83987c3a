// The mark that a selection changed, which the tool dispatch turns into an undo step.

#include "base/Controller.h"
#include "document/Tools.h"

KRL_SCRIPT(SelectionChangedTrue) { g.set_selectionchanged(true); }
