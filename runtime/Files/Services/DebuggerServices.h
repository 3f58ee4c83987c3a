#pragma once
// Services of the remote debugger link that the interpreter calls while a debugger is attached:
// polling the link, the paused state of a breakpoint, where the running code is, and the evaluation
// of breakpoint conditions. The null services mean "no debugger": nothing is polled, a pause returns
// at once, code has no debug id and no lines. What the link does to the interpreter (breakpoints,
// step mode and origin, the break request) it writes into the interpreter's state (VM_Debug.h).

#include <cstdint>
#include <string>

#include "Files/Services/ServiceRecord.h"

struct CCode;

struct DebuggerServices : ServiceRecord {
    // One service step of the link (server socket, pending packets). Null service: nothing.
    void (*poll)() = [] {};
    // Clears the break request and waits, polling and pumping messages, until the user resumes:
    // 1 when the user chose a step mode, else 0. Null service: 0 at once.
    int (*pausedLoop)() = [] { return 0; };
    // The debug id of a code unit; below 0: none, and stepping never stops in it. Null service: -1.
    int32_t (*debugId)(const CCode* code) = [](const CCode*) { return -1; };
    // The source line of an instruction offset of a code unit (the last line-table entry whose
    // offset does not exceed it). Null service: -1.
    int32_t (*lineForOffset)(const CCode* code, int32_t offset) = [](const CCode*, int32_t) { return -1; };
    // The text of the source line that holds an instruction offset (at most 255 bytes). Null service:
    // null, no line.
    const char* (*lineText)(const CCode* code, int32_t offset) = [](const CCode*, int32_t) -> const char* {
        return nullptr;
    };
    // The source name that a "#line" directive above an instruction offset gives, empty when there
    // is none. Null service: empty.
    std::string (*sourceName)(const CCode* code, int32_t offset) = [](const CCode*, int32_t) { return std::string(); };
    // A runtime error report for a connected debugger: it waits there, as the link's last error, until
    // the IDE resumes the game; true when a debugger took it. Null service: false, the dialog shows it.
    bool (*holdError)(const char* text) = [](const char*) { return false; };
    // Runs a breakpoint condition (the compiled expression's bytes, read through a fixed buffer over
    // them) and leaves its value in result. Null service: the result stays undefined, which reads as
    // an evaluation that failed, so the breakpoint stops.
    void (*evaluateCondition)(RValue* result, const uint8_t* condition, int32_t length)
        = [](RValue*, const uint8_t*, int32_t) {};
};

extern DebuggerServices g_DebuggerServices;
