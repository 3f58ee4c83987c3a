// The history and clipboard keys of the hotkey chain: Ctrl+Z and Ctrl+Y step the undo history and
// repeat while held (qor::tools::UndoRedoKeys); Ctrl with C, X and V copy, cut and paste the stamp
// (qor::tools::CopyPasteKeys), each action logged first.

#include <string>

#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "commands/ModifierKeys.h"
#include "document/Document.h"
#include "document/Tools.h"
#include "shell/kernels/KeyCodes.h"
#include "tools/kernels/StampModel.h"

namespace {

using namespace qor::tools;

namespace key = qor::key;

bool Held(int code) { return krl::keyboard_check(code).Truthy(); }
bool Down(int code) { return krl::keyboard_check_pressed(code).Truthy(); }
bool Up(int code) { return krl::keyboard_check_released(code).Truthy(); }

EditKeys FrameKeys()
{
    EditKeys k;
    k.ctrlUp = Up(key::CTRL);
    k.ctrl = qor::commands::ModifierHeld(key::CTRL);
    k.shift = qor::commands::ModifierHeld(key::SHIFT);
    k.alt = qor::commands::ModifierHeld(key::ALT);
    k.zHeld = Held(key::Z);
    k.yHeld = Held(key::Y);
    k.zDown = Down(key::Z);
    k.yDown = Down(key::Y);
    k.zUp = Up(key::Z);
    k.yUp = Up(key::Y);
    k.cDown = Down(key::C);
    k.vDown = Down(key::V);
    k.xDown = Down(key::X);
    return k;
}

}  // namespace

// (): whether the history keys took the frame.
KRL_SCRIPT(HKUndoRedo)
{
    const HistoryKeys answer = UndoRedoKeys(FrameKeys(), g.repeatcounter(), g.repeatmax());
    g.set_repeatcounter(answer.counter);
    if (answer.step == HistoryStep::Undo)
        krl::CallScript(Undo);
    else if (answer.step == HistoryStep::Redo)
        krl::CallScript(Redo);
    result = answer.handled;
}

// (): whether one of the six copy and paste actions ran.
KRL_SCRIPT(HKCopyPaste)
{
    const ClipboardAction action = CopyPasteKeys(FrameKeys());
    result = action != ClipboardAction::None;
    if (action == ClipboardAction::None)
        return;
    krl::CallScript(log, std::string(ClipboardActionLog(action)));
    switch (action) {
    case ClipboardAction::CopyExternal:
        krl::CallScript(StampCopyExternal);
        break;
    case ClipboardAction::Copy:
        krl::CallScript(StampCopy);
        break;
    case ClipboardAction::PasteExternal:
        krl::CallScript(StampPaste, true, true, false);
        break;
    case ClipboardAction::PasteStretch:
        krl::CallScript(StampPaste, true, true, true);
        break;
    case ClipboardAction::Paste:
        krl::CallScript(StampPaste);
        break;
    case ClipboardAction::Cut:
        krl::CallScript(StampCopy, true);
        break;
    case ClipboardAction::None:
        break;
    }
}
