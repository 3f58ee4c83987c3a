#pragma once
// The shift, flip and rotate commands' common frame: the selection of the view it was made in,
// transformed in that view's pixels, committed as one change of the page.

#include "tools/kernels/TransformModel.h"

namespace qor::tools {

void RunSelectionCommand(Transform command);

}  // namespace qor::tools
