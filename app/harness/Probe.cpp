#include "harness/Probe.h"

#include "AppLayer/Krl.h"

namespace qor::probe {

namespace {

std::function<void()>& StepCode()
{
    static std::function<void()> code;
    return code;
}

}  // namespace

void SetStep(std::function<void()> code) { StepCode() = std::move(code); }

}  // namespace qor::probe

KRL_EVENT(probe, Step_0)
{
    // A copy: the code may set the next step's code.
    const std::function<void()> code = qor::probe::StepCode();
    if (code)
        code();
}
