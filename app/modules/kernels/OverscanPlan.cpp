/*
 * Decides which start-up step an overlay file pair needs, how far a built-in image is enlarged for
 * export, and which image stays after a load.
 */
#include "modules/kernels/OverscanPlan.h"

#include <algorithm>
#include <cmath>

namespace qor::modules {

OverlayStep PlanOverlay(bool defaultExists, bool customExists)
{
    if (customExists)
        return OverlayStep::LoadCustom;
    return defaultExists ? OverlayStep::CopyThenLoad : OverlayStep::Export;
}

int OverlayExportScale(double width, double height)
{
    // Written as a negation so that NaN also gives 1.
    if (!(width > 0 && height > 0))
        return 1;
    const double fit = std::min(OVERLAY_EXPORT_WIDTH / width, OVERLAY_EXPORT_HEIGHT / height);
    return std::max(1, static_cast<int>(std::floor(fit)));
}

double KeptOverlay(double loaded, double builtIn) { return loaded >= 0 ? loaded : builtIn; }

}  // namespace qor::modules
