// The warning that refuses a file too short for its reader (kernels/MinSizeWarning.h).

#include "formats/Formats.h"
#include "formats/kernels/MinSizeWarning.h"
#include "base/Controller.h"
#include "base/Shell.h"

// (size, required)
KRL_SCRIPT(MinSizeError)
{
    g.set_warning_txt(qor::formats::MinSizeWarning(krl::string(arg(0)).Text(), krl::string(arg(1)).Text()));
    krl::CallScript(BtScrWarning);
}
