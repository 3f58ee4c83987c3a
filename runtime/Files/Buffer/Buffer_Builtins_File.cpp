#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"

// Built-ins that move buffers to and from files. A save reports 0 when the file was written and -1
// when it was not, so a full disk or a refused path is never taken for success.

namespace {

void SaveRegion(RValue& result, RValue* args, int offset, int count)
{
    result = -1;
    IBuffer* buffer = BufferBuiltin_Argument(args, 0);
    if (buffer && buffer->Save(WZGS(args, 1), offset, count))
        result = 0;
}

}  // namespace

void F_BUFFER_Save(RValue& result, CInstance*, CInstance*, int, RValue* args) { SaveRegion(result, args, 0, -1); }

void F_BUFFER_Save_Ext(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SaveRegion(result, args, WZGI32(args, 2), WZGI32(args, 3));
}

void F_BUFFER_Load(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1;
    const char* fileName = WZGS(args, 0);
    auto* buffer = new Buffer_Standard();
    if (!buffer->Load(fileName, 0, -1, 0)) {
        delete buffer;
        DebugConsole->Output("ERROR!!! :: Failed to open file: %s for buffer_load()\n", fileName);
        return;
    }
    result = Buffer_Add(buffer);
}

void F_BUFFER_Load_Ext(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        buffer->Load(WZGS(args, 1), 0, -1, WZGI32(args, 2));
}

void F_BUFFER_Load_Partial(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        buffer->Load(WZGS(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4));
}
