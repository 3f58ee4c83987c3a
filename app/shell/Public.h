#pragma once
// Whether the editor runs as its released build: the start-up chain's `public`, which turns the log
// file and the debug features off. The program answers as it was built (the build setting
// VORNALT_PUBLIC, on by default); a test may answer otherwise.

namespace qor {

bool IsPublic();
// Null restores the program's answer.
void SetPublicAnswer(bool (*answer)());

}  // namespace qor
