// The controller's Game End: the last chance to keep unsaved changes. An exit command that handled
// them already set `propergameend`. Otherwise an orderly end writes the clean marker, after asking
// whether unsaved changes go to a file.
//
// Unsaved changes go to the autosave first, as the crash recovery copy: the question waits for an
// answer, and a program ended while it waits (SIGTERM's grace running out, a logout, a kill) leaves
// the marker at 1, so the next start offers them back. An answer given writes the clean marker, as
// before.
//
// A save that did not happen (the dialog cancelled, the write failed) is no answer: the question
// comes again, since the clean marker would otherwise drop the autosave offer at the next start
// and the changes would be gone. No ends without saving. A question that could not be shown, or
// whose dialog ended without an answer (closed, the display gone at a logout, the program asked to
// end once more), is no answer either: the marker stays at 1, and the next start offers the
// autosave, as a crash leaves it.

#include "document/Document.h"
#include "base/Controller.h"
#include "base/Shell.h"

KRL_EVENT(g, Other_3)
{
    if (g.propergameend())
        return;
    if (g.qorunsaved())
        krl::CallScript(SaveQor, g.autosavefile(), true);
    g.set_done(false);
    while (!g.done()) {
        if (g.qorunsaved()) {
            g.set_rep(krl::show_question("Unsaved changes! Save to a file?").Truthy());
            if (!krl::LastQuestionAnswered()) {
                krl::CallScript(log, "no answer: the autosave is offered at the next start");
                return;
            }
            if (g.rep()) {
                krl::CallScript(log, "creating emergency save dialog");
                krl::CallScript(BtScrExportQorAs);
                if (g.qorunsaved())
                    continue;
                krl::CallScript(log, "saved, wrapping up. bye!");
            }
        }
        krl::CallScript(CrashHandler, false);
        g.set_done(true);
    }
}
