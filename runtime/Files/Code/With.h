#pragma once
// With-statements: the body runs once per target, with self the target and other the code's previous
// self. Compiled code and the interpreter drive it: Begin, then (body, Next)* while Next is true, then
// End; Dispose instead of End when an exception leaves the statement.
//
// Target list: for targets t1 .. tn in collection order the list holds [null, t1, .., tn] and the
// cursor points at tn; Begin sets self = tn and Next steps back, so the body sees tn first and t1 last.
//
// Target codes of a number target: -1, -6 self; -2 other; -4, -5, -7 never iterate; -3 all instances,
// 0 .. 99999 the instances of an object index, 100000 and above an instance id (collected by the
// instances, CodeServices::collectWithTargets); any other negative, -9 included, names no target.

#include <cstdint>

#include "Files/Code/CompiledCode.h"

struct WithIterator {
    CInstance* savedSelf;
    CInstance* savedOther;
    WZObjectBase** targets;  // memory-manager block, or null
    WZObjectBase** cursor;   // one past the next entry to visit
};

// Begin answers the number of targets (self is then the first, other the saved self), 0 for no
// targets, or -1 for a target that never iterates.
int WithIterator_Begin(WithIterator* iterator, CInstance** self, CInstance** other, const RValue* target);
bool WithIterator_Next(WithIterator* iterator, CInstance** self);
void WithIterator_End(WithIterator* iterator, CInstance** self, CInstance** other);
void WithIterator_Dispose(WithIterator* iterator);

// ---- Instance targets ----
// A growing list of targets in collection order.
struct WithTargets {
    WZObjectBase** items = nullptr;  // items[0] is the null end marker
    int count = 0;                   // targets, not counting the marker
    int capacity = 0;
    void Add(WZObjectBase* target);  // null targets are skipped
};
