// Objects made for compiled code: script statics, method values, function prototypes, new structs.

#include "Files/Base/GC.h"
#include "Files/Base/OpenHashMap.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/CompiledLink.h"
#include "Files/Script/Script.h"

namespace {

constexpr int CACHE_INITIAL_CAPACITY = 8;
// Bit 2 of the object flags: a method that constructs (inherited from the script's code-index flag).
constexpr uint32_t OBJECT_FLAG_CONSTRUCTOR = 0x4;

using StaticsCache = HashMap<WZObjectBase*>;
using MethodScriptCache = PtrHashMap<CScript*, Hash_Pointer>;

StaticsCache* s_staticsCache = nullptr;
MethodScriptCache* s_methodScriptCache = nullptr;

void StoreObject(RValue* out, WZObjectBase* object)
{
    out->FreeOwned();
    out->pObj = object;
    out->flags = 0;
    out->kind = VALUE_OBJECT;
}

// The script whose compiled function this is; none is remembered too.
CScript* ScriptOfFunction(ScriptFunction function)
{
    if (s_methodScriptCache == nullptr)
        s_methodScriptCache = new MethodScriptCache(CACHE_INITIAL_CAPACITY);
    const void* key = reinterpret_cast<const void*>(function);
    if (const auto* entry = s_methodScriptCache->Find(key))
        return entry->value;
    CScript* script = Script_FindByFunction(function);
    s_methodScriptCache->Insert(key, script);
    return script;
}

}  // namespace

WZObjectBase* Script_GetStatics(int scriptId)
{
    if (scriptId < SCRIPT_ID_BASE)
        return nullptr;
    const int index = scriptId - SCRIPT_ID_BASE;
    if (s_staticsCache == nullptr)
        s_staticsCache = new StaticsCache(CACHE_INITIAL_CAPACITY);
    if (const auto* entry = s_staticsCache->Find(index))
        return entry->value;

    WZObjectBase* statics = nullptr;
    if (CScript* script = Script_Get(index))
        statics = script->GetFunctionObject();
    else if (CCode* code = Code_Get(index))
        statics = code->GetPrototype();
    if (statics != nullptr)
        s_staticsCache->Insert(index, statics);
    return statics;
}

WZObjectBase* Method_CreatePrototype()
{
    RValue holder;
    StoreObject(&holder,
        WZObjectBase_Alloc(
            static_cast<uint32_t>(CompiledLink_InstanceSlotCount()), VALUE_UNSET, OBJECT_KIND_STRUCT, false));
    Struct_Init(&holder);
    WZObjectBase* prototype = holder.pObj;
    prototype->classText = "[[Method]]";
    GC_AddRoot(prototype);
    return prototype;
}

void Method_Create(RValue* out, ScriptFunction function, WZObjectBase* boundSelf)
{
    CScriptRef* method = RValue_MakeScriptRef(out);
    if (boundSelf != nullptr) {
        method->boundSelf.pObj = boundSelf;
        method->boundSelf.kind = VALUE_OBJECT;
        GC_WriteBarrier(method, boundSelf);
    }
    method->compiled = function;
    CScript* script = ScriptOfFunction(function);
    if (script == nullptr)
        return;
    if ((static_cast<uint32_t>(script->codeIndex) & CODE_INDEX_FLAG) != 0)
        method->objectFlags |= OBJECT_FLAG_CONSTRUCTOR;
    method->constructPrototype = script->GetFunctionObject();
    GC_WriteBarrier(method, method->constructPrototype);
}

WZObjectBase* RValue_MakeStruct(RValue* out)
{
    WZObjectBase* object = WZObjectBase_Alloc(
        static_cast<uint32_t>(CompiledLink_InstanceSlotCount()), VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    StoreObject(out, object);
    return object;
}

CScriptRef* RValue_MakeScriptRef(RValue* out)
{
    auto* method = new CScriptRef(static_cast<uint32_t>(CompiledLink_InstanceSlotCount()), VALUE_UNSET);
    StoreObject(out, method);
    return method;
}

void CompiledCode_ForgetScriptCaches()
{
    delete s_staticsCache;
    delete s_methodScriptCache;
    s_staticsCache = nullptr;
    s_methodScriptCache = nullptr;
}
