// The paint bucket: its row of the tool table, the run script that starts one fill actor per left
// press on the CHR or nametable view (global or contiguous by the "Contiguous" switch), and its
// option switches.

#include "GameNames.h"
#include "base/Controller.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/OptionSwitches.h"
#include "tools/ToolBinding.h"

KRL_DECLARE_SCRIPT(BucketOnChr);
KRL_DECLARE_SCRIPT(BucketOnNam);

QOR_BIND_TOOL(BUCKET, BucketTool, GetPixelColor, BucketOptions)

namespace {

// One press, one fill: holding the button (or the middle one) starts nothing.
void StartFill(const krl::Value& contiguous, const krl::Value& global)
{
    if (!krl::Global<"MouseCheckPressL">().Truthy())
        return;
    krl::instance_create_depth(0, 0, 0, g.fillcontiguous() ? contiguous : global);
}

}  // namespace

// (canvas): no bucket on the OAM view.
KRL_SCRIPT(BucketTool)
{
    const krl::Value context = arg(0);
    if (context == qor::context::NAMETABLE)
        krl::CallScript(BucketOnNam);
    else if (context == qor::context::CHR)
        krl::CallScript(BucketOnChr);
}

KRL_SCRIPT(BucketOnChr) { StartFill(qor::object::obj_bucketchrslowflood, qor::object::obj_bucketchr); }

KRL_SCRIPT(BucketOnNam) { StartFill(qor::object::obj_bucketnamslowflood, qor::object::obj_bucketnam); }

KRL_SCRIPT(BucketOptions)
{
    const int i = qor::tools::AddDrawSwitches(0);
    krl::Value options = g.activeoptions();
    options.SetAt(i,
        qor::tools::OptionSwitch(QorController::Var::nam_btn_fillcontiguous,
            g.workspace_x() + g.tooloptions_btn_w() + g.margin(), g.tooloptions_y(), g.fillcontiguous(),
            "Contiguous Painting#\nWhen turned on the bucket acts as a fill, painting\nonly pixels connected to "
            "the one that was clicked on."));
    g.set_activeoptions(options);
}

KRL_SCRIPT(BtScrFillContiguousToggle) { g.set_fillcontiguous(!g.fillcontiguous()); }
