#include "shell/Public.h"

namespace qor {

namespace {

bool ShippedBuild() { return true; }

bool (*s_answer)() = ShippedBuild;

}  // namespace

bool IsPublic() { return s_answer(); }

void SetPublicAnswer(bool (*answer)()) { s_answer = answer != nullptr ? answer : ShippedBuild; }

}  // namespace qor
