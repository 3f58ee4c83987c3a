#pragma once
// The asset libraries' scripts: reaching a library and its assets, clearing, the slots that bind
// assets to the document, and the item operations of the library panel.

#include "AppLayer/Krl.h"

// ---- Access ----
KRL_DECLARE_SCRIPT(LibraryGetTypeByModule);
KRL_DECLARE_SCRIPT(LibraryGetAsset);
KRL_DECLARE_SCRIPT(LibraryGetName);
KRL_DECLARE_SCRIPT(LibraryGetSize);
KRL_DECLARE_SCRIPT(AssetGetSlot);
KRL_DECLARE_SCRIPT(AssetGetSize);
KRL_DECLARE_SCRIPT(AssetSetSize);

// ---- Start-up and clearing ----
KRL_DECLARE_SCRIPT(LibraryInit);
KRL_DECLARE_SCRIPT(ClearLibraries);
KRL_DECLARE_SCRIPT(LibraryClearBuffer);
KRL_DECLARE_SCRIPT(SlotsClear);

// ---- Slots ----
KRL_DECLARE_SCRIPT(LibrarySetSlot);
KRL_DECLARE_SCRIPT(BtScrLibrarySlot);
KRL_DECLARE_SCRIPT(BtScrLibraryDeSlot);
KRL_DECLARE_SCRIPT(NesToLibraries);
KRL_DECLARE_SCRIPT(NesToLibraryCHR);
KRL_DECLARE_SCRIPT(NesToLibraryPal);

// ---- Items ----
KRL_DECLARE_SCRIPT(LibraryAdd);
KRL_DECLARE_SCRIPT(CreateDefaultLibraries);
KRL_DECLARE_SCRIPT(LibraryDel);
KRL_DECLARE_SCRIPT(LibraryRen);
KRL_DECLARE_SCRIPT(LibrarySwapItem);
KRL_DECLARE_SCRIPT(LibrarySizeUp);
KRL_DECLARE_SCRIPT(LibrarySizeDown);
KRL_DECLARE_SCRIPT(LibraryDupli);
KRL_DECLARE_SCRIPT(LibraryMoveUp);
KRL_DECLARE_SCRIPT(LibraryMoveDown);
KRL_DECLARE_SCRIPT(AssetListSelectLast);

// ---- The panel ----
KRL_DECLARE_SCRIPT(LibraryStep);
KRL_DECLARE_SCRIPT(AssetListSelectedLimit);
KRL_DECLARE_SCRIPT(LibraryScrollUp);
KRL_DECLARE_SCRIPT(LibraryScrollDown);
KRL_DECLARE_SCRIPT(CreateLibSwitch);
KRL_DECLARE_SCRIPT(BtScrLibrariesToggle);
KRL_DECLARE_SCRIPT(LibraryDraw);
KRL_DECLARE_SCRIPT(DrawManager);
KRL_DECLARE_SCRIPT(DrawContent);
KRL_DECLARE_SCRIPT(DrawContentPal);

namespace qor {

// The panel's widgets, made by the set-up of a module that has the panel: the "Manage Assets" switch
// and, while the panel is shown, the asset buttons in a column under it; whether it is shown.
bool CreateLibraryWidgets();

}  // namespace qor
