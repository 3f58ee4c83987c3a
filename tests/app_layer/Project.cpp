// The project's recent files and undo history, kept in the controller's variables.

#include "Editor.h"

// Newest first; a path already listed moves to the front.
KRL_SCRIPT(RecentFilesAdd)
{
    const krl::Value list = g.recentFiles();
    const krl::Value path = arg(0);
    const krl::Value listed = krl::ds_list_find_index(list, path);
    if (listed >= 0)
        krl::ds_list_delete(list, listed);
    krl::ds_list_insert(list, 0, path);
    if (krl::ds_list_size(list) > RECENT_FILES_KEPT)
        krl::ds_list_delete(list, RECENT_FILES_KEPT);
}

// The snapshots after the current one can no longer be redone: the new one takes their place.
KRL_SCRIPT(UndoRecord)
{
    const double position = g.undoPosition() + 1;
    g.set_undoSizes(static_cast<int>(position), arg(0));
    g.set_undoPosition(position);
    g.set_undoCount(position + 1);
    g.set_modified(true);
}

KRL_SCRIPT(UndoStepBack)
{
    if (g.undoPosition() > 0)
        g.set_undoPosition(g.undoPosition() - 1);
    result = g.undoSizes(static_cast<int>(g.undoPosition()));
}
