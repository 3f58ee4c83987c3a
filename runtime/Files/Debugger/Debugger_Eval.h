#pragma once
// The IDE's code: watch expressions and breakpoint conditions, sent as code packages {name; u32 n and
// n bytes of bytecode; variable references; function references; strings; string references}. A
// package is linked (every reference checked to land on a word inside the code) and run in the
// context of the interpreter's current frame with errors suppressed: a run that raises gives the
// string "Unable to evaluate".

#include <cstdint>

struct RValue;
class DebugRequest;
class DebugReply;
struct GCGeneration;

// Where a function reference's word lies from its offset: a watch's at the offset, a condition's four
// bytes after it.
enum class DebugCodeUse { Watch, Condition };

// Links and runs the package read from the request; false (and out the failure string) when it does
// not link or its run raised.
bool Debug_EvalPackage(DebugRequest& request, DebugCodeUse use, RValue* out);
void Debug_EvalCondition(RValue* result, const uint8_t* condition, int32_t length);
// Command 10: {u32 n; n × {u32 watch id, code package}} answered {u32 n; n × {u32 id, value block}}.
void Debug_EvalWatches(DebugReply& out, DebugRequest& request);
// Keeps the evaluation instance alive across collections.
void Debug_CollectEvalRoots(GCGeneration* record);
// Lets the evaluation instance go (the collector reclaims it); the next evaluation makes a new one.
void Debug_FreeEvalInstance();
