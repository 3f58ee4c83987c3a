// The undo history's levels: created empty, discarded one at a time, and the position moved by
// Undo and Redo, which only ask the End Step to restore the level they reach.

#include "document/CopyShares.h"
#include "document/Document.h"
#include "document/HistoryLists.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr int UNDO_LEVELS = 500;

double LevelCount() { return krl::ds_list_size(g.actionhistory()).Real(); }

}  // namespace

KRL_SCRIPT(ActionHistoryInit)
{
    for (const qor::HistoryList& list : qor::HISTORY_LISTS)
        g.set(list.variable, krl::ds_list_create().Int());
    qor::ForgetCopyShares();
    g.set_undolevels(UNDO_LEVELS);
    g.set_historypos(0);
}

// (index): frees the level's buffers (a copy shared with another level stays for it) and removes its
// entries; the position is the callers' to keep.
KRL_SCRIPT(DeleteHistory)
{
    const krl::Value index = arg(0);
    for (const qor::HistoryList& list : qor::HISTORY_LISTS) {
        const int id = g.get(list.variable);
        if (list.entry != qor::HistoryEntry::Text) {
            const krl::Value entry = krl::ds_list_find_value(id, index);
            if (entry != -1 && qor::ReleaseCopy(entry.Real()))
                krl::CallScript(BufferDelete, entry);
        }
        krl::ds_list_delete(id, index);
    }
}

KRL_SCRIPT(TrimHistory) { krl::CallScript(DeleteHistory, 0); }

KRL_SCRIPT(ClearHistory)
{
    for (double count = LevelCount(); count > 0; --count)
        krl::CallScript(DeleteHistory, 0);
    g.set_historypos(-1);
}

KRL_SCRIPT(Undo)
{
    if (g.historypos() <= 0)
        return;
    g.set_historypos(g.historypos() - 1);
    g.set_load(true);
    krl::CallScript(SetQorUnsaved);
}

KRL_SCRIPT(Redo)
{
    if (g.historypos() >= LevelCount() - 1)
        return;
    g.set_historypos(g.historypos() + 1);
    g.set_load(true);
    krl::CallScript(SetQorUnsaved);
}
