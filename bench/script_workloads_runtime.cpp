// The script workloads on the runtime, written as compiled scripts are: every container, element
// and member is a runtime value reached through the calls compiled code makes (element addresses,
// the general store, member reads and writes by variable id, built-ins through the registry); the
// array owner is the script's self, as compiled functions set it on entry.

#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/GCGeneration.h"
#include "Files/Base/GCObjectContainer.h"
#include "Files/Base/GCThread.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Struct.h"
#include "Files/Function/Function_Registry.h"
#include "Files/Function/Function_String.h"
#include "Files/Variable/VariableNames.h"
#include "Files/Variable/VariableOnId.h"
#include "script_workloads.h"

namespace {

WZObjectBase* s_self = nullptr;
RValue s_rleInput;
int s_stringConcat = -1;
int s_memberX = -1;
int s_memberY = -1;
int s_memberAlive = -1;

// What a compiled function does on entry and on every exit: its self owns the arrays it makes.
class ScriptFrame {
public:
    ScriptFrame() : m_saved(ArrayOwner_Save()) { Array_SetCurrentOwner(reinterpret_cast<ArrayOwnerToken>(s_self)); }
    ~ScriptFrame() { ArrayOwner_Restore(m_saved); }
    ScriptFrame(const ScriptFrame&) = delete;
    ScriptFrame& operator=(const ScriptFrame&) = delete;

private:
    ArrayOwnerToken m_saved;
};

// `[]`: a new empty array of the current owner.
RValue NewArray()
{
    RValue array;
    array.pRefArray = Array_Create();
    array.kind = VALUE_ARRAY;
    Array_SetDefaultOwner(array.pRefArray);
    return array;
}

int LengthOf(const RValue& array) { return Array_Length(array.pRefArray); }

// `a[index] = value` for a real.
void Store(RValue& array, int index, double value) { *RValue::ArrayElementForWrite(&array, index) = value; }

// ---- The collector's world ----

void MakeWorld()
{
    GC_SetLoaderRunning(true);
    WZObjectBase* global = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    GCGeneration::AddObject(4, global);
    g_pObjectContainer = new GCObjectContainer(0);
    global->AddObject("ObjectContainer", g_pObjectContainer, 7);
    GC_SetGlobalObject(global);
    GC_SetLoaderRunning(false);
    s_self = global;
}

}  // namespace

void RuntimeWorkloads_Start()
{
    MemoryManager_Init();
    MakeWorld();
    Struct_InstallHooks();
    GC_StartThread();
#define REGISTER_BUILTIN(name, argumentCount, function, flag) Function_Add(name, function, argumentCount, flag);
    STRING_BUILTINS(REGISTER_BUILTIN)
#undef REGISTER_BUILTIN
    s_stringConcat = Function_FindBuiltin("string_concat");
    s_memberX = Variable_FindOrAddSlot(nullptr, "x");
    s_memberY = Variable_FindOrAddSlot(nullptr, "y");
    s_memberAlive = Variable_FindOrAddSlot(nullptr, "alive");

    ScriptFrame frame;
    s_rleInput = NewArray();
    for (int i = 0; i < RLE_BYTES; ++i)
        Store(s_rleInput, i, static_cast<double>((i * i) / 512 % 4));
}

// ---- Flood fill ----

double Runtime_FloodFill()
{
    ScriptFrame frame;
    RValue grid = NewArray();
    for (int y = 0; y < FLOOD_HEIGHT; ++y) {
        RValue row = NewArray();
        for (int x = 0; x < FLOOD_WIDTH; ++x)
            Store(row, x, (x * 7 + y * 13) % 11 == 5 ? 1.0 : 0.0);
        *RValue::ArrayElementForWrite(&grid, y) = row;
    }

    RValue stack = NewArray();
    int top = 0;
    auto push = [&](int x, int y) {
        Store(stack, top++, x);
        Store(stack, top++, y);
    };
    push(0, 0);
    double filled = 0;
    while (top > 0) {
        const int y = RValue::ArrayRead(&stack, --top)->ToInt32();
        const int x = RValue::ArrayRead(&stack, --top)->ToInt32();
        RValue* row = RValue::ArrayElementForWrite(&grid, y);
        if (*RValue::ArrayRead(row, x) != 0)
            continue;
        *RValue::ArrayElementForWrite(row, x) = 2.0;
        filled += 1;
        if (x > 0)
            push(x - 1, y);
        if (x < FLOOD_WIDTH - 1)
            push(x + 1, y);
        if (y > 0)
            push(x, y - 1);
        if (y < FLOOD_HEIGHT - 1)
            push(x, y + 1);
    }
    return filled;
}

// ---- RLE packing ----

double Runtime_RlePack()
{
    ScriptFrame frame;
    RValue out = NewArray();
    int i = 0;
    while (i < RLE_BYTES) {
        const RValue* value = RValue::ArrayRead(&s_rleInput, i);
        int run = 1;
        while (i + run < RLE_BYTES && *RValue::ArrayRead(&s_rleInput, i + run) == *value && run < 255)
            ++run;
        const RValue length(static_cast<double>(run));
        Array_SetValue(&out, &length, s_self, LengthOf(out));
        Array_SetValue(&out, value, s_self, LengthOf(out));
        i += run;
    }
    return LengthOf(out);
}

// ---- Text appends ----

namespace {
template <typename Append>
double BuildLines(Append append)
{
    ScriptFrame frame;
    RValue kept = NewArray();
    RValue piece;
    RValue::InitString(&piece, "ab");
    double total = 0;
    for (int line = 0; line < TEXT_LINES; ++line) {
        RValue text;
        RValue::InitString(&text, "");
        for (int i = 0; i < TEXT_APPENDS_PER_LINE; ++i)
            append(text, piece);
        Array_SetValue(&kept, &text, s_self, line);
        total += static_cast<double>(std::strlen(RValue::GetText(&text)));
    }
    return total;
}
}  // namespace

double Runtime_TextAppends()
{
    return BuildLines([](RValue& text, const RValue& piece) { text += piece; });
}

// `text = string_concat(text, piece)`: the call's result is taken over, as a returned value is moved.
double Runtime_TextConcat()
{
    return BuildLines([](RValue& text, const RValue& piece) {
        RValue* arguments[] = {&text, const_cast<RValue*>(&piece)};
        RValue joined;
        Function_CallBuiltin(nullptr, nullptr, joined, 2, s_stringConcat, arguments);
        text.FreeOwned();
        text.v64 = joined.v64;
        text.flags = joined.flags;
        text.kind = joined.kind;
        joined.kind = VALUE_UNSET;
    });
}

// ---- Structs ----

double Runtime_Structs()
{
    double sum = 0;
    int kept = 0;
    {
        ScriptFrame frame;
        RValue keep = NewArray();
        const RValue alive(true);
        for (int i = 0; i < STRUCT_COUNT; ++i) {
            RValue s;
            Struct_Create(&s);
            const RValue first(static_cast<double>(i));
            const RValue second(i * 2.0);
            Variable_SetOnTargetChecked(&s, s_memberX, ARRAY_INDEX_NONE, &first);
            Variable_SetOnTargetChecked(&s, s_memberY, ARRAY_INDEX_NONE, &second);
            Variable_SetOnTargetChecked(&s, s_memberAlive, ARRAY_INDEX_NONE, &alive);
            RValue x;
            RValue y;
            Variable_GetOnTargetChecked(&s, s_memberX, ARRAY_INDEX_NONE, &x);
            Variable_GetOnTargetChecked(&s, s_memberY, ARRAY_INDEX_NONE, &y);
            x += y;
            Variable_SetOnTargetChecked(&s, s_memberX, ARRAY_INDEX_NONE, &x);
            RValue isAlive;
            Variable_GetOnTargetChecked(&s, s_memberAlive, ARRAY_INDEX_NONE, &isAlive);
            if (isAlive.ToBool()) {
                RValue member;
                Variable_GetOnTargetChecked(&s, s_memberX, ARRAY_INDEX_NONE, &member);
                sum += member.ToReal();
            }
            if (i % STRUCT_KEPT_EVERY == 0)
                Array_SetValue(&keep, &s, s_self, kept++);
        }
    }
    // The frame ends: the young generation is collected, all of it garbage by now.
    GC_Collect(0);
    GC_WaitForThread();
    return sum + kept;
}

// ---- Appends ----

double Runtime_Appends()
{
    ScriptFrame frame;
    RValue array = NewArray();
    for (int i = 0; i < APPEND_COUNT; ++i) {
        const RValue value(static_cast<double>(i));
        Array_SetValue(&array, &value, s_self, LengthOf(array));
    }
    const double length = LengthOf(array);
    // Freed at once, as a collection would later; the benchmark runs no collection for it.
    RefDynamicArrayOfRValue* record = array.pRefArray;
    array = 0.0;
    GC_FreeObject(record, 0);
    return length;
}
