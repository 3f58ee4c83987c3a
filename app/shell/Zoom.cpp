// The interface zoom. Start-up needs its start value before the document lays out its canvas; the
// zoom steps and their keys come with the view controls.

#include "shell/Controller.h"
#include "shell/Shell.h"

KRL_SCRIPT(InitZoom) { g.set_scale(3); }
