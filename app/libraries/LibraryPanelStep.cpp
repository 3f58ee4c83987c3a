// The library panel's input for one step: the wheel scrolls the list a row, a click in the name
// column selects, and the window is clamped again; also the switch's command.

#include "libraries/Libraries.h"
#include "libraries/PanelState.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace lib = qor::libraries;

// (): the library is recounted every step, so one that grew or shrank shows in range.
KRL_SCRIPT(LibraryStep)
{
    if (!g.librariestoggle())
        return;
    krl::CallScript(LibraryGetSize);
    // One row a step at most, up before down, wherever the mouse is.
    if (krl::mouse_wheel_up().Truthy())
        krl::CallScript(LibraryScrollUp);
    else if (krl::mouse_wheel_down().Truthy())
        krl::CallScript(LibraryScrollDown);
    if (krl::Global<"MouseCheckPressL">().Truthy()) {
        const std::optional<int> row = lib::RowAt(
            krl::device_mouse_x(0).Real(), krl::device_mouse_y(0).Real(), qor::ListGeometry(), g.assetlistoffset());
        if (row)
            g.set_assetlistselected(*row);
    }
    krl::CallScript(AssetListSelectedLimit);
}

KRL_SCRIPT(AssetListSelectedLimit) { qor::SetListWindow(lib::ClampWindow(qor::ListWindow())); }

KRL_SCRIPT(LibraryScrollDown) { qor::SetListWindow(lib::ScrollDown(qor::ListWindow())); }

KRL_SCRIPT(LibraryScrollUp) { qor::SetListWindow(lib::ScrollUp(qor::ListWindow())); }

// (): the panel shown or hidden, then the module set up again for it.
KRL_SCRIPT(BtScrLibrariesToggle)
{
    g.set_librariestoggle(!g.librariestoggle());
    krl::CallScript(RefreshModule);
}
