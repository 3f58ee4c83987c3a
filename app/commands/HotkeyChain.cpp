// The editor's keyboard entry point, once a frame: Tab switches between the nametable and OAM
// modules even while an input box has the keyboard; otherwise F7 opens the hidden game and the chain
// of hotkey handlers runs in its order, a handled key stopping the rest, and the last handler gives
// the answer.

#include <array>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "commands/kernels/HotkeyChain.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/ModuleNumbers.h"

namespace {

bool InputBoxFocused() { return g.inputbox_active(); }

using Handler = bool (*)();

// The handlers in the chain's order.
constexpr std::array<Handler, 11> CHAIN{
    [] { return krl::CallScript(HKDebugMode).Truthy(); },
    [] { return krl::CallScript(HKUndoRedo).Truthy(); },
    [] { return krl::CallScript(HKGrid).Truthy(); },
    [] { return krl::CallScript(HKPalette).Truthy(); },
    [] { return krl::CallScript(HKMaximize).Truthy(); },
    [] {
        krl::CallScript(HKPenSize);
        return false;
    },
    [] { return krl::CallScript(HKCopyPaste).Truthy(); },
    [] { return krl::CallScript(HKWrite).Truthy(); },
    [] { return krl::CallScript(HKDestroySelections).Truthy(); },
    [] { return krl::CallScript(HKRefShow).Truthy(); },
    [] { return krl::CallScript(HKGIFCapture).Truthy(); },
};

}  // namespace

// (): the last handler's answer; false at once while no key is held, pressed or let go.
KRL_SCRIPT(QorHotkeys)
{
    result = false;
    // A key pressed and let go between two frames is no longer held, but its press still counts.
    if (!qor::commands::ChainRuns(krl::keyboard_check(qor::key::ANY).Truthy(),
            krl::keyboard_check_pressed(qor::key::ANY).Truthy(), krl::keyboard_check_released(qor::key::ANY).Truthy()))
        return;
    if (krl::keyboard_check_pressed(qor::key::TAB).Truthy()) {
        if (g.currentmodule() == qor::module::NAMETABLE)
            krl::CallScript(BtScrModuleOam);
        else
            krl::CallScript(BtScrModuleNam);
    }
    if (InputBoxFocused())
        return;
    // F7 opens the hidden game; once it is open the game's own step takes F7 to close it.
    if (krl::keyboard_check_pressed(qor::key::F7).Truthy()
        && !krl::instance_exists(qor::object::obj_easteregg).Truthy())
        krl::CallScript(CreatePopup, qor::object::obj_easteregg);
    result = qor::commands::RunChain(std::span<const Handler>(CHAIN));
}
