#include "modules/kernels/OverscanPlan.h"

namespace qor::modules {

OverlayStep PlanOverlay(bool defaultExists, bool customExists)
{
    if (customExists)
        return OverlayStep::LoadCustom;
    return defaultExists ? OverlayStep::CopyThenLoad : OverlayStep::Export;
}

double KeptOverlay(double loaded, double builtIn) { return loaded >= 0 ? loaded : builtIn; }

}  // namespace qor::modules
