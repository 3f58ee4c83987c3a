#pragma once
// The probe object of the harness's game data: its one instance, persistent and placed in the first
// room after the controller, runs the code set here in every frame's Step event, with itself as self:
// after the controller's Begin Step, before its End Step.

#include <functional>

namespace qor::probe {

// Empty code makes the Step do nothing.
void SetStep(std::function<void()> code);

}  // namespace qor::probe
