#include "shell/Public.h"

namespace qor {

namespace {

// The build setting VORNALT_PUBLIC, on unless the build is configured otherwise.
bool AsBuilt() { return VORNALT_PUBLIC; }

bool (*s_answer)() = AsBuilt;

}  // namespace

bool IsPublic() { return s_answer(); }

void SetPublicAnswer(bool (*answer)()) { s_answer = answer != nullptr ? answer : AsBuilt; }

}  // namespace qor
