// The program's link record, filled from its definitions list. Kept apart from Program.cpp: only a
// program that makes definitions (and so refers to Program::Default) links this file, and its
// CompiledLink_Init then takes the place of the runtime's empty weak one. Test programs that build
// lists of their own keep the empty one.

#include "AppLayer/Program.h"

namespace krl {

Program& Program::Default()
{
    // Never destroyed: the runtime may still read the entries' names while the process ends.
    static Program* program = new Program;
    return *program;
}

}  // namespace krl

void CompiledLink_Init(CompiledLink* link) { krl::Program::Default().Fill(link); }
