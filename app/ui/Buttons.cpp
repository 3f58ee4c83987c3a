// The script a button holds until it is given a command. A button that keeps it takes no click; run
// directly, it only says so in the log.

#include "shell/Shell.h"
#include "ui/Ui.h"

namespace {

#define QOR_BUTTON_VARIABLES(X) X(text, Any)
KRL_INSTANCE(Button, QOR_BUTTON_VARIABLES)

}  // namespace

KRL_SCRIPT(BtScrDefault)
{
    krl::CallScript(log, "NO ACTION: button clicked: " + krl::string(Button(krl::Self()).text()));
}
