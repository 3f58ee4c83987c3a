// The warning that refuses a file too short for its reader.

#include "formats/Formats.h"
#include "shell/Controller.h"
#include "shell/LaterScripts.h"

// (size, required): the warning names both sizes, on two lines.
KRL_SCRIPT(MinSizeError)
{
    g.set_warning_txt("Error: File is " + krl::string(arg(0)).Text() + " bytes long.\r\n\t\tIt must be at least "
        + krl::string(arg(1)).Text() + " bytes big.");
    krl::CallScript(BtScrWarning);
}
