#include "Files/Debugger/Debugger_Eval.h"

#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/GCGeneration.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debugger/Debugger_Encode.h"
#include "Files/Debugger/Debugger_Wire.h"
#include "Files/Instance/Instance.h"
#include "Files/Services/DebuggerServices.h"
#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_CodeSource.h"
#include "Files/VM/VM_Debug.h"
#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_StackCheck.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"
#include "Files/Value/Value.h"
#include "Files/VariableNames/VariableNames.h"

namespace {

constexpr char FAILED[] = "Unable to evaluate";
constexpr uint32_t ID_BITS = 0x07FFFFFFu;
constexpr uint32_t DEBUG_STRING_PUSH = 0xC0070000u;
// The most bytecode one package may carry.
constexpr uint32_t PACKAGE_CODE_LIMIT = 1u << 20;
// The most instructions one evaluation may run (some milliseconds): a watch or a condition that loops
// for ever fails instead of hanging the game.
constexpr int64_t EVALUATION_BUDGET = 1'000'000;

CInstance* s_evalInstance = nullptr;

// The word at the offset when it lies wholly inside the code, on a word boundary.
uint8_t* WordAt(std::vector<uint8_t>& code, int64_t offset)
{
    if (offset < 0 || offset % 4 != 0 || offset + 4 > static_cast<int64_t>(code.size()))
        return nullptr;
    return code.data() + offset;
}

struct LinkedPackage {
    std::vector<uint8_t> code;
    std::vector<std::string> strings;
};

// Reads and links one package; false when it is malformed or a reference lands outside the code.
bool Link(DebugRequest& request, DebugCodeUse use, LinkedPackage* package)
{
    request.Text();
    const uint32_t size = request.U32();
    if (size > PACKAGE_CODE_LIMIT)
        return false;
    const uint8_t* bytes = request.Bytes(size);
    if (bytes == nullptr)
        return false;
    package->code.assign(bytes, bytes + size);
    bool linked = true;
    for (uint32_t groups = request.U32(); groups > 0 && !request.Failed(); --groups) {
        const std::string name = request.Text();
        for (uint32_t count = request.U32(); count > 0 && !request.Failed(); --count) {
            const uint32_t kind = request.U32();
            const uint32_t offset = request.U32();
            uint8_t* word = WordAt(package->code, int64_t{offset} + 4);
            const int id = Variable_FindSlotByKind(name.c_str(), static_cast<int>(kind));
            if (word == nullptr || id < 0) {
                linked = false;
                continue;
            }
            uint32_t value = 0;
            std::memcpy(&value, word, 4);
            value = (value & ~ID_BITS) | (static_cast<uint32_t>(id) & ID_BITS);
            std::memcpy(word, &value, 4);
        }
    }
    for (uint32_t groups = request.U32(); groups > 0 && !request.Failed(); --groups) {
        const std::string name = request.Text();
        int index = -1;
        const bool found = Function_Find(name.c_str(), &index);
        for (uint32_t count = request.U32(); count > 0 && !request.Failed(); --count) {
            const uint32_t offset = request.U32();
            uint8_t* word = WordAt(package->code, int64_t{offset} + (use == DebugCodeUse::Condition ? 4 : 0));
            if (word == nullptr || !found) {
                linked = false;
                continue;
            }
            std::memcpy(word, &index, 4);
        }
    }
    for (uint32_t count = request.U32(); count > 0 && !request.Failed(); --count)
        package->strings.push_back(request.Text());
    for (uint32_t count = request.U32(); count > 0 && !request.Failed(); --count) {
        uint8_t* word = WordAt(package->code, int64_t{request.U32()} - 4);
        if (word == nullptr) {
            linked = false;
            continue;
        }
        std::memcpy(word, &DEBUG_STRING_PUSH, 4);
    }
    return linked && !request.Failed();
}

CInstance* EvalInstance()
{
    if (s_evalInstance == nullptr)
        s_evalInstance = new CInstance(0.0f, 0.0f, 0, 0, false);
    return s_evalInstance;
}

// Runs the linked code in the current frame's context; false when it failed.
bool Run(LinkedPackage& package, RValue* out)
{
    std::vector<const char*> texts;
    for (const std::string& text : package.strings)
        texts.push_back(text.c_str());
    VM_SetDebugStringTable(texts);
    VMBuffer buffer(package.code.data(), static_cast<int32_t>(package.code.size()), 0, 0, false);
    VMLimits limits;
    limits.stringCount = VM_StringCount();
    limits.debugStringCount = static_cast<int32_t>(texts.size());
    const bool savedSuppressed = g_ErrorsSuppressed;
    const bool savedHappened = g_ErrorHappened;
    const int32_t savedStep = g_VMDebug.stepMode;
    const int64_t savedBudget = g_VMDebug.instructionBudget;
    const bool savedRaw = g_VMDebuggerConnected;
    g_ErrorsSuppressed = true;
    g_ErrorHappened = false;
    g_VMDebug.stepMode = VM_STEP_NONE;
    // The budget is counted by the loop that reads every word.
    g_VMDebug.instructionBudget = EVALUATION_BUDGET;
    g_VMDebuggerConnected = true;
    // The code comes from the link: it runs only when no instruction can take bytes it pushed for a
    // value, a string or an object.
    bool ran = buffer.Decode(limits) && VM_CheckStack(package.code.data(), buffer.size) == nullptr;
    if (ran) {
        VMExec* current = g_VMCurrentRun;
        auto* self = reinterpret_cast<CInstance*>(current != nullptr ? current->self : EvalInstance());
        auto* other = reinterpret_cast<CInstance*>(current != nullptr ? current->other : EvalInstance());
        WZObjectBase* locals = current != nullptr ? current->locals : nullptr;
        try {
            VM_ExecBuffer(&buffer, "watch", self, other, out, 0, nullptr, locals);
        } catch (...) {
            // A script exception the expression threw is a failed evaluation too.
            g_ErrorHappened = true;
        }
        ran = !g_ErrorHappened;
        // A failed run's result is whatever its top slots held: dropped unread.
        if (!ran)
            out->kind = VALUE_UNSET;
    }
    g_VMDebug.stepMode = savedStep;
    g_VMDebug.instructionBudget = savedBudget;
    g_VMDebuggerConnected = savedRaw;
    g_ErrorsSuppressed = savedSuppressed;
    g_ErrorHappened = savedHappened;
    VM_SetDebugStringTable({});
    return ran;
}

void Fail(RValue* out)
{
    out->FreeOwned();
    RValue::SetString(out, FAILED);
}

}  // namespace

bool Debug_EvalPackage(DebugRequest& request, DebugCodeUse use, RValue* out)
{
    *out = RValue();
    LinkedPackage package;
    if (Link(request, use, &package) && Run(package, out))
        return true;
    Fail(out);
    return false;
}

void Debug_EvalCondition(RValue* result, const uint8_t* condition, int32_t length)
{
    DebugRequest request(condition, length > 0 ? static_cast<size_t>(length) : 0);
    if (!Debug_EvalPackage(request, DebugCodeUse::Condition, result))
        g_ErrorHappened = true;
}

void Debug_EvalWatches(DebugReply& out, DebugRequest& request)
{
    const size_t count = out.Placeholder();
    uint32_t written = 0;
    for (uint32_t watches = request.U32(); watches > 0 && !request.Failed(); --watches) {
        const uint32_t id = request.U32();
        RValue value;
        Debug_EvalPackage(request, DebugCodeUse::Watch, &value);
        out.U32(id);
        Debug_WriteValue(out, value);
        ++written;
    }
    out.Fill(count, written);
}

void Debug_CollectEvalRoots(GCGeneration* record)
{
    if (s_evalInstance != nullptr)
        record->AddExtraRoot(s_evalInstance);
}

void Debug_FreeEvalInstance() { s_evalInstance = nullptr; }
