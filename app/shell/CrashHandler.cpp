// The unclean-exit check. For now it only names its two files, which the autosave needs; it never
// restores an autosave, so the start-up chain always stores its own first snapshot. The names are
// relative: the file layer reads them from the save area first and writes them there, as it does
// for every name below the program's folder.

#include "shell/Controller.h"
#include "shell/Shell.h"

// (starting): true when it restored the autosave.
KRL_SCRIPT(CrashHandler)
{
    g.set_crashfile("crashhandler.bin");
    g.set_autosavefile("autosave.qor");
    result = false;
}
