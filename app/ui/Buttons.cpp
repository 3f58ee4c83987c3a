// The script a button holds until it is given a command. A button that keeps it takes no click; run
// directly, it only says so in the log.

#include "base/Shell.h"
#include "ui/ButtonVariables.h"
#include "ui/Ui.h"

KRL_SCRIPT(BtScrDefault)
{
    krl::CallScript(log, "NO ACTION: button clicked: " + krl::string(qor::ui::Button(krl::Self()).text()));
}
