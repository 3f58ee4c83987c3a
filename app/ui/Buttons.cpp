// The script a button holds until it is given a command. A button that keeps it takes no click; run
// directly, it only says so in the log.

#include "shell/Shell.h"
#include "ui/Ui.h"

KRL_SCRIPT(BtScrDefault)
{
    const krl::Value button(static_cast<double>(krl::CurrentSelf()->id));
    krl::CallScript(log, "NO ACTION: button clicked: " + krl::string(button.Member(krl::Field<"text">)));
}
