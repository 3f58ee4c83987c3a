#pragma once
// Test fixture: a compiled program in miniature. Tests register their compiled functions with
// `builder`, then Link() fills the link record, loads a script table naming the given scripts (each
// bound to its function's code index) and prepares it. Every raised error is recorded.

#include <cstdint>
#include <string>
#include <vector>

#include "AppLayer/Program.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Script/Script.h"
#include "Files/Script/ScriptChunk_test.h"
#include "Files/Value/ErrorRecorder_test.h"

class LinkedProgram : public ErrorRecorder {
protected:
    void SetUp() override { ErrorRecorder::SetUp(); }

    void TearDown() override
    {
        Script_Free();
        Code_FreeTable();
        Function_FreeAll();
        g_CompiledLink = nullptr;
        ErrorRecorder::TearDown();
    }

    // Scripts are named "krl_Script_" + name in the table, as the game data names them.
    void Link(const std::vector<std::string>& scriptNames, uint32_t codeIndexFlags = 0)
    {
        builder.Fill(&link);
        g_CompiledLink = &link;
        std::vector<ScriptChunkSlot> slots;
        for (const std::string& name : scriptNames) {
            const std::string internalName = "krl_Script_" + name;
            slots.push_back({internalName, static_cast<uint32_t>(builder.CodeIndexOf(internalName)) | codeIndexFlags});
        }
        m_scriptChunk = ScriptChunkOf(slots);
        ASSERT_TRUE(Script_Load(m_scriptChunk.data(), static_cast<uint32_t>(m_scriptChunk.size()), 0,
            static_cast<uint32_t>(m_scriptChunk.size())));
        ASSERT_TRUE(Script_Prepare({}));
    }

    krl::Program builder;
    CompiledLink link{};

private:
    std::vector<uint8_t> m_scriptChunk;
    ConsoleRecorder m_consoles;
};
