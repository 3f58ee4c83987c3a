// The interface's modal layers: a new layer for a drop-down or a popup, closing the drop-downs, and
// the short history of layer changes kept for the debug overlay.

#include "GameNames.h"
#include "base/Controller.h"
#include "ui/ButtonVariables.h"
#include "ui/Ui.h"

namespace {

constexpr int TOPBAR = 0, ENTRY = 3;
constexpr int HISTORY_LENGTH = 20;

// Closes every drop-down: the titles lose their active look, the entries go.
void CloseDropDowns()
{
    qor::ui::DestroyButtons([](qor::ui::Button& button) {
        if (button.type() == TOPBAR)
            button.set_active(false);
        return button.type() == ENTRY;
    });
}

// With a popup open the layer stays the popup's, so it stays modal.
void CloseDropDownsLabelled(const char* label)
{
    CloseDropDowns();
    if (g.popup())
        return;
    g.set_contextlayer(0);
    krl::CallScript(DebugContext, label);
}

}  // namespace

// (label): the label and the current layer, the oldest entry dropped past twenty.
KRL_SCRIPT(DebugContext)
{
    const krl::Value history = g.debug_contextlayer_history();
    krl::ds_queue_enqueue(history, krl::string(arg(0)).Text() + ": " + krl::string(g.contextlayer()).Text());
    if (krl::ds_queue_size(history).Real() > HISTORY_LENGTH)
        krl::ds_queue_dequeue(history);
}

KRL_SCRIPT(ContextNewLayer)
{
    g.set_contextlayer(g.contextlayer() - 1);
    krl::CallScript(DebugContext, "ContexxtNewLayer");
}

KRL_SCRIPT(ClearLayers) { CloseDropDownsLabelled("ClearLayers"); }

KRL_SCRIPT(FinishDropDown) { CloseDropDownsLabelled("FinishDropDown"); }
