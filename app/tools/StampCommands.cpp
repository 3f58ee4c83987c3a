// The Edit menu's paste and export commands: fixed calls of the paste and the copy.

#include "base/Commands.h"
#include "base/Controller.h"
#include "document/Tools.h"

// Paste at the selection onto the CHR page.
KRL_SCRIPT(StampPasteCommand) { krl::CallScript(StampPaste, true); }

// The clipboard's picture, unscaled, pasted onto the CHR page.
KRL_SCRIPT(StampPasteCommandExternal) { krl::CallScript(StampPaste, true, true, false); }

// The clipboard's picture scaled down to the area the selection offers.
KRL_SCRIPT(StampPasteCommandStretch) { krl::CallScript(StampPaste, true, true, true); }
KRL_SCRIPT(StampPasteSpecial) { krl::CallScript(StampPasteCommandStretch); }

// (cut, toclipboard): false and true when missing or undefined.
KRL_SCRIPT(StampCopyExternal)
{
    const krl::Value toClipboard = arg(1);
    krl::CallScript(StampCopy, arg(0).Truthy(), krl::is_undefined(toClipboard).Truthy() || toClipboard.Truthy());
}
