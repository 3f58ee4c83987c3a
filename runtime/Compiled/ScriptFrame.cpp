#include "Compiled/ScriptFrame.h"

#include "Files/Debug/Console.h"
#include "Files/Option/Option_Main.h"

ScriptFrame::ScriptFrame(const char* name, CInstance* self) : m_savedOwner(ArrayOwner_Save())
{
    StackTrace_Push(&m_frame, name, 0);
    Array_SetCurrentOwner(reinterpret_cast<ArrayOwnerToken>(self));
}

ScriptFrame::ScriptFrame(const char* name, CInstance* self, RValue& result) : ScriptFrame(name, self)
{
    // "-trace" follows every script call on the debug console.
    if (Options_State().trace)
        DebugConsole->Output("script call = %s\n", name);
    result.FreeOwned();
    result.v64 = 0;
    result.flags = 0;
    result.kind = VALUE_UNDEFINED;
}

ScriptFrame::~ScriptFrame()
{
    StackTrace_Pop(&m_frame);
    ArrayOwner_Restore(m_savedOwner);
}
