// A copy's picture put on the system clipboard: the instance that holds it saves it as the temporary
// PNG file in its first draw once the picture is complete, hands the file to the clipboard library,
// and removes the file, the picture and itself.

#include "tools/ClipboardExport.h"

#include "base/Controller.h"
#include "base/Shell.h"

using qor::tools::ClipboardExport;

KRL_EVENT(obj_clipboard, Create_0)
{
    ClipboardExport self(krl::Self());
    self.set_mysurf(-1);
    self.set_initialized(false);
    self.set_filename(-1);
}

KRL_EVENT(obj_clipboard, Draw_0)
{
    ClipboardExport self(krl::Self());
    if (!self.initialized())
        return;
    const krl::Value filename = self.filename();
    krl::surface_save(self.mysurf(), filename);
    krl::CallExtension<"clipboard_load_pngfile">(filename);
    krl::CallScript(FileDelete, filename);
    krl::CallScript(SurfaceFree, self.mysurf());
    krl::instance_destroy();
}
