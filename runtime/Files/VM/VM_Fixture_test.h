#pragma once
// Fixture of the interpreter's tests: the world of the variable tests (a room, objects, instances,
// the user variable "hp"), the interpreter's variable access filled in, and helpers to run
// assembled code and to make bytecode scripts.

#include <string>
#include <vector>

#include "Files/Code/Exception.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Instance/Instance_With.h"
#include "Files/Script/Script.h"
#include "Files/Script/ScriptChunk_test.h"
#include "Files/Services/CodeServices.h"
#include "Files/Services/ObjectServices.h"
#include "Files/VM/VM_Assembler_test.h"
#include "Files/VM/VM_CodeSource.h"
#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_Methods.h"
#include "Files/Variable/VariableInterpreter.h"
#include "Files/Variable/VariableWorld_test.h"

namespace vm_test {

// Code indexes of test scripts start past the compiled link table of the world fixture.
constexpr int32_t FIRST_SCRIPT_CODE = 100;

class VMTest : public variable_test::VariableWorldTest {
protected:
    void SetUp() override
    {
        VariableWorldTest::SetUp();
        m_savedServices = g_CodeServices;
        Variable_FillInterpreterServices(g_CodeServices);
        g_CodeServices.collectWithTargets = Instance_CollectWithTargets;
        // Method values whose code is bytecode run through the interpreter, as at start-up.
        m_savedObjectServices = g_ObjectServices;
        g_ObjectServices.runMethodCode = VM_RunMethodCode;
        self = Create(variable_test::OBJ_BASE);
    }

    void TearDown() override
    {
        Script_Free();
        VM_ClearCodeSource();
        g_CodeServices = m_savedServices;
        g_ObjectServices = m_savedObjectServices;
        VariableWorldTest::TearDown();
    }

    // Runs the code with self and other the fixture's instance; the value left on the stack.
    RValue Run(const Assembler& code, int argc = 0, RValue* args = nullptr, int32_t locals = 4)
    {
        VMBuffer buffer(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), locals, 0, false);
        RValue result;
        VM_ExecBuffer(&buffer, "test", self, self, &result, argc, args);
        return result;
    }

    // Scripts 0, 1, ... with the given bytecode and argument counts, as the game data would give them.
    // Code units that no script runs (events, for example) follow the scripts' code indexes.
    void MakeScripts(const std::vector<Assembler>& scripts, const std::vector<int32_t>& argumentCounts,
        const std::vector<Assembler>& otherUnits = {})
    {
        m_scriptCode = scripts;
        m_scriptCode.insert(m_scriptCode.end(), otherUnits.begin(), otherUnits.end());
        std::vector<VMCodeRecord> records(FIRST_SCRIPT_CODE + m_scriptCode.size());
        std::vector<ScriptChunkSlot> slots;
        for (size_t i = 0; i < m_scriptCode.size(); ++i) {
            VMCodeRecord& record = records[FIRST_SCRIPT_CODE + i];
            record.block = m_scriptCode[i].bytes.data();
            record.size = static_cast<int32_t>(m_scriptCode[i].bytes.size());
            record.localsCount = 4;
            if (i >= scripts.size())
                continue;
            record.argumentWord = argumentCounts[i];
            slots.push_back({"script" + std::to_string(i), static_cast<uint32_t>(FIRST_SCRIPT_CODE + i)});
        }
        VM_SetCodeRecords(std::move(records));
        m_scriptChunk = ScriptChunkOf(slots);
        Script_Init();
        ASSERT_TRUE(Script_Load(m_scriptChunk.data(), static_cast<uint32_t>(m_scriptChunk.size()), 0,
            static_cast<uint32_t>(m_scriptChunk.size())));
        ASSERT_TRUE(Script_Prepare({}));
    }

    // The registry index of a built-in, registering its family once.
    static int Builtin(const char* name, void (*registerFamily)())
    {
        if (Function_FindBuiltin(name) < 0)
            registerFamily();
        return Function_FindBuiltin(name);
    }
    static int ExceptionBuiltin(const char* name) { return Builtin(name, Exception_RegisterBuiltins); }

    CInstance* self = nullptr;

private:
    CodeServices m_savedServices;
    ObjectServices m_savedObjectServices;
    std::vector<Assembler> m_scriptCode;
    std::vector<uint8_t> m_scriptChunk;
};

}  // namespace vm_test
