#include "Files/Debugger/Debugger_Lines.h"

#include "Files/GameData/GameDataFile.h"
#include "Files/Script/Code.h"
#include "Files/VM/VM_SourceLines.h"

namespace {

bool InfoOf(const CCode* code, CodeDebugInfo* info)
{
    return code != nullptr && Code_GetDebugInfo(code->index, info) && info->count > 0;
}

}  // namespace

int32_t Debug_CodeDebugId(const CCode* code)
{
    CodeDebugInfo info;
    return InfoOf(code, &info) ? code->index : -1;
}

int32_t Debug_LineForOffset(const CCode* code, int32_t offset)
{
    CodeDebugInfo info;
    if (!InfoOf(code, &info))
        return -1;
    return SourceLine_Number(DebugInfo_Find(info, offset), info.source);
}

const char* Debug_LineText(const CCode* code, int32_t offset)
{
    CodeDebugInfo info;
    if (!InfoOf(code, &info))
        return nullptr;
    return SourceLine_Text(DebugInfo_Find(info, offset), info.source);
}

std::string Debug_SourceName(const CCode* code, int32_t offset)
{
    CodeDebugInfo info;
    std::string name;
    if (InfoOf(code, &info))
        SourceLine_Number(DebugInfo_Find(info, offset), info.source, &name);
    return name;
}
