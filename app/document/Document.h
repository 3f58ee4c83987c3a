#pragma once
// The document model's scripts that other parts call: the document's set-up, the project variables
// and requests, a new project, and the project file's writer and readers.

#include "AppLayer/Krl.h"

// ---- Set-up ----
KRL_DECLARE_SCRIPT(SetAddresses);
KRL_DECLARE_SCRIPT(AssetsDataInit);

// ---- Project variables and requests ----
KRL_DECLARE_SCRIPT(InitSaveVars);
KRL_DECLARE_SCRIPT(InitAutosaveVars);
KRL_DECLARE_SCRIPT(SetQorUnsaved);
KRL_DECLARE_SCRIPT(SaveTrue);

// ---- New project ----
KRL_DECLARE_SCRIPT(NewQOR);

// ---- The undo history ----
KRL_DECLARE_SCRIPT(ActionHistoryInit);
KRL_DECLARE_SCRIPT(DeleteHistory);
KRL_DECLARE_SCRIPT(TrimHistory);
KRL_DECLARE_SCRIPT(ClearHistory);
KRL_DECLARE_SCRIPT(Undo);
KRL_DECLARE_SCRIPT(Redo);
KRL_DECLARE_SCRIPT(SaveState);
KRL_DECLARE_SCRIPT(SaveSelections);
KRL_DECLARE_SCRIPT(LoadState);
KRL_DECLARE_SCRIPT(LoadMiscHistory);
KRL_DECLARE_SCRIPT(HistoryFeedback);

// ---- The project file ----
KRL_DECLARE_SCRIPT(SaveQor);
KRL_DECLARE_SCRIPT(SaveQorFile);
KRL_DECLARE_SCRIPT(BtScrExportQorAs);
KRL_DECLARE_SCRIPT(str2buffer);
KRL_DECLARE_SCRIPT(LoadQorFile);
KRL_DECLARE_SCRIPT(LoadQor);
KRL_DECLARE_SCRIPT(LoadQorRaw);
KRL_DECLARE_SCRIPT(LoadQorVer2);
KRL_DECLARE_SCRIPT(ImportQor);
KRL_DECLARE_SCRIPT(BtScrReloadTutorial);

namespace qor {

// The tutorial project, relative to the program's folder, where the game data and its files lie:
// opened at start-up and by Help > Reload tutorial.
inline constexpr const char* TUTORIAL_PROJECT = "bins\\SampleProj-001.qor";

// The whole format-3 file of the document in a new tracked buffer, which the caller deletes; the
// autosave form carries the autosave mark after the name.
krl::Value BuildProjectFile(bool autobackup);

// Whether a document buffer now holds other bytes than its copy in the undo level the history
// stands at: false after an action that marked a change but changed nothing. The register block is
// brought up to date from the registers first, as a snapshot does.
bool DocumentDiffersFromItsLevel();

// True, with the warning shown and logged, when the file at `path` is larger than a project can be
// (document/kernels/ProjectLayout.h); `shown` names it to the user. Checked before it is read.
bool RefusedAsTooLarge(const krl::Value& path, const krl::Value& shown);

}  // namespace qor
