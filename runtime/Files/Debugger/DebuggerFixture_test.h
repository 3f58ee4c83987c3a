#pragma once
// The debugger link's test fixture: two bytecode scripts with source lines and their debug
// information file, the link's server started on a free loopback port and a test client logged in.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/Debugger/DebuggerClient_test.h"
#include "Files/Debugger/Debugger_Eval.h"
#include "Files/Debugger/Debugger_Lines.h"
#include "Files/Debugger/Debugger_Link.h"
#include "Files/Debugger/Debugger_Wire.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataFile.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Script/Code.h"
#include "Files/Services/DebuggerServices.h"
#include "Files/VM/VM_Debug.h"
#include "Files/VM/VM_Fixture_test.h"
#include "Files/VM/VM_SourceLines.h"

namespace debugger_test {

using vm_test::Assembler;


constexpr int32_t SCRIPT = 100000;
constexpr uint32_t DESCRIPTION = 2, PAUSE = 3, RESUME = 4, STEP = 6, BREAKPOINTS = 9, WATCHES = 10, SNAPSHOT = 11, PICKED = 15;
constexpr int32_t STEP_INTO = 0, STEP_OVER = 1, STEP_OUT = 2;

// One source line per group of instructions: the offset where the line's code begins.
struct Line {
    int32_t offset;
    int32_t position;  // of the line's first character
};

struct Unit {
    Assembler code;
    std::string source;
    std::vector<Line> lines;
};

// script0:  a = 1 / script1() / a = 2 / return 0      script1:  b = 5 / return 0
inline Unit Caller()
{
    Unit unit;
    unit.source = "a = 1\nscript1()\na = 2\nreturn 0";
    Assembler& code = unit.code;
    unit.lines.push_back({code.Here(), 0});
    code.PushD(1.0).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 0);
    unit.lines.push_back({code.Here(), 6});
    code.Call(SCRIPT + 1, 0).Popz(VM_VAR);
    unit.lines.push_back({code.Here(), 16});
    code.PushD(2.0).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 0);
    unit.lines.push_back({code.Here(), 22});
    code.PushI(0).Conv(VM_INT, VM_VAR).Ret();
    return unit;
}

inline Unit Callee()
{
    Unit unit;
    unit.source = "b = 5\nreturn 0";
    Assembler& code = unit.code;
    unit.lines.push_back({code.Here(), 0});
    code.PushD(5.0).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 0);
    unit.lines.push_back({code.Here(), 6});
    code.PushI(0).Conv(VM_INT, VM_VAR).Ret();
    return unit;
}

// script2:  c = 1 / oops = builtin 5: the second line raises an error. Its source, by its "#line"
// directive, is action 7 of an object's step event.
inline Unit Raiser()
{
    Unit unit;
    // A directive stands one character into its line.
    const std::string directive = "// an object's event\n #line krl_Object_obj_player_Step_0_7 0\n";
    unit.source = directive + "c = 1\noops = builtin 5";
    const auto start = static_cast<int32_t>(directive.size());
    Assembler& code = unit.code;
    unit.lines.push_back({code.Here(), start});
    code.PushD(1.0).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 0);
    unit.lines.push_back({code.Here(), start + 6});
    code.PushBuiltin(5).Ret();
    return unit;
}

// The debug information file: the line pairs of code indexes 100 and 101.
inline std::vector<uint8_t> DebugFile(const std::vector<Unit>& units)
{
    return gamedata_test::Build([&](gamedata::GameDataWriter& writer) {
        const auto tables = writer.AddRecord(writer.AddChunk("DBGI"));
        std::vector<gamedata::RecordHandle> entries;
        const auto entryChunk = writer.AddChunk("SCPT");
        for (const Unit& unit : units) {
            const auto entry = writer.AddRecord(entryChunk);
            auto& record = writer.Edit(entry);
            record.Text(writer.Text(unit.source)).U32(static_cast<uint32_t>(unit.lines.size()));
            for (const Line& line : unit.lines)
                record.S32(line.offset).S32(line.position);
            entries.push_back(entry);
        }
        auto& table = writer.Edit(tables);
        const uint32_t indexes = vm_test::FIRST_SCRIPT_CODE + static_cast<uint32_t>(units.size());
        table.U32(indexes);
        for (uint32_t i = 0; i < indexes; ++i)
            table.U32(i >= vm_test::FIRST_SCRIPT_CODE ? i - vm_test::FIRST_SCRIPT_CODE : 0xFFFF);
        table.U32(static_cast<uint32_t>(entries.size()));
        for (const auto entry : entries)
            table.Offset(entry);
    });
}

// A code package of bytecode without references.
inline DebugReply Package(const Assembler& code)
{
    DebugReply package;
    package.U32(6);
    package.Bytes("watch", 6);
    package.U32(static_cast<uint32_t>(code.bytes.size()));
    package.Bytes(code.bytes.data(), code.bytes.size());
    for (int list = 0; list < 4; ++list)
        package.U32(0);
    return package;
}

inline Assembler Constant(double value)
{
    Assembler code;
    code.PushD(value).Conv(VM_DOUBLE, VM_VAR).Ret();
    return code;
}

// Raises an error: an array index check of -1.
inline Assembler Failing()
{
    Assembler code;
    code.PushI(-1).Break(-1).Conv(VM_INT, VM_VAR).Ret();
    return code;
}

// Loops for ever: a branch back to itself.
inline Assembler Endless()
{
    Assembler code;
    vm_test::Label top;
    code.Mark(top).B(top);
    return code;
}

// Where a snapshot found the paused game.
struct Stop {
    uint64_t code = 0;
    uint32_t position = 0;
    double firstLocal = 0.0;
    uint32_t callRecords = 0;
    bool operator==(const Stop& other) const { return code == other.code && position == other.position; }
};

// Reads a paused snapshot taken with the locals and the call stack on; none when not paused.
inline std::optional<Stop> ReadStop(const Reply& reply)
{
    DebugRequest in = reply.Reader();
    if (in.U32() != 1)
        return std::nullopt;
    in.U32();
    in.U64();
    Stop stop;
    stop.code = in.U64();
    stop.position = in.U32();
    in.U32();  // self: an instance id
    in.U32();  // other
    const uint32_t locals = in.U32();
    for (uint32_t i = 0; i < locals; ++i) {
        in.S32();
        const uint32_t kind = in.U32();
        const double value = kind == VALUE_REAL ? in.F64() : 0.0;
        if (i == 0)
            stop.firstLocal = value;
    }
    in.U32();  // no instance block
    const uint32_t arguments = in.U32();
    EXPECT_EQ(arguments, 0u);
    stop.callRecords = in.U32();
    EXPECT_FALSE(in.Failed());
    return stop;
}

class DebuggerLinkTest : public vm_test::VMTest {
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        m_savedServices = g_DebuggerServices;
        g_DebuggerServices.poll = Debug_Poll;
        g_DebuggerServices.pausedLoop = [] { return Debug_WaitWhilePaused() ? 1 : 0; };
        g_DebuggerServices.debugId = Debug_CodeDebugId;
        g_DebuggerServices.lineForOffset = Debug_LineForOffset;
        g_DebuggerServices.lineText = Debug_LineText;
        g_DebuggerServices.sourceName = Debug_SourceName;
        g_DebuggerServices.holdError = Debug_HoldError;
        g_DebuggerServices.evaluateCondition = Debug_EvalCondition;
        GameData_State().currentGeneration = true;
        DS_InitLock();
        VM_Init();
        VM_SetGameDataVersion(17);
        units = {Caller(), Callee(), Raiser()};
        MakeScripts({units[0].code, units[1].code, units[2].code}, {0, 0, 0});
        ASSERT_TRUE(GameData_KeepDebugInformation(DebugFile(units)));
        port = Debug_StartServer(0);
        ASSERT_GT(port, 0);
        ASSERT_TRUE(client.Connect(port, pump));
        ASSERT_TRUE(Debug_IsConnected());
    }

    void TearDown() override
    {
        Debug_Reset();
        g_VMDebug = VMDebugState{};
        VM_Init();
        VM_SetGameDataVersion(0);
        GameData_KeepDebugInformation({});
        SourceLines_ClearCache();
        GameData_State().currentGeneration = false;
        g_DebuggerServices = m_savedServices;
        VMTest::TearDown();
    }

    CCode* Code(int script) { return Script_Get(script)->code; }
    uint64_t Address(int script) { return reinterpret_cast<uintptr_t>(Code(script)->vmBuffer->block); }

    void SetBreakpoint(int script, int32_t offset, const DebugReply* condition = nullptr)
    {
        DebugReply list;
        list.U32(1);
        list.U64(Address(script) + static_cast<uint64_t>(offset));
        list.U32(1);
        list.U32(condition != nullptr ? static_cast<uint32_t>(condition->Size()) : 0);
        if (condition != nullptr)
            list.Bytes(condition->Data().data(), condition->Size());
        client.Send(BREAKPOINTS, list);
        ASSERT_TRUE(client.Silent(pump));
        ASSERT_EQ(VM_BreakpointEntry(0).address, Code(script)->vmBuffer->block + offset);
    }

    // Runs script0 on this thread while the client thread drives the link: at each stop it takes the
    // next step, and resumes after the last. The stops it saw.
    std::vector<Stop> RunUnderClient(const std::vector<int32_t>& steps = {})
    {
        std::vector<Stop> stops;
        std::atomic<bool> finished = false;
        std::atomic<bool> done = false;
        std::thread ide([&] {
            DebugReply flags;
            flags.S32(16 | 64);
            size_t step = 0;
            while (true) {
                const std::optional<Reply> reply = client.Exchange(SNAPSHOT, flags, nullptr);
                if (!reply)
                    break;
                if (const std::optional<Stop> stop = ReadStop(*reply); stop) {
                    stops.push_back(*stop);
                    DebugReply kind;
                    if (step < steps.size()) {
                        kind.S32(steps[step++]);
                        client.Send(STEP, kind);
                    } else {
                        client.Send(RESUME);
                    }
                } else if (finished) {
                    break;
                }
            }
            done = true;
        });
        RValue result;
        VM_Exec(Code(0), self, self, &result, nullptr, 0, nullptr);
        finished = true;
        while (!done) {
            Debug_Poll();
            std::this_thread::yield();
        }
        ide.join();
        return stops;
    }

    std::vector<Unit> units;
    int port = 0;
    DebuggerClient client;
    std::function<void()> pump = [] { Debug_Poll(); };

private:
    DebuggerServices m_savedServices;
};

}  // namespace debugger_test
