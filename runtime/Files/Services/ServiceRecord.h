#pragma once
// What every services record shares. A services record is how the core calls a subsystem that is
// built later: one record per subsystem, one small header each in this folder, so a call site
// includes only the record it calls and a subsystem's developer edits one file.
//
// A record holds function pointers whose defaults are the subsystem's null service: an action does
// nothing, a query answers the default its comment gives. So a call site is a plain call, and a
// record works before and without its subsystem. The records are filled once, at start-up
// (Services_Install); a test may replace single entries and put the record back with `Record{}`.
//
// These headers include nothing of the runtime (only forward declarations), so every layer of it
// may call through them.

struct RValue;
class CInstance;
class WZObjectBase;

struct ServiceRecord {
    // Set by the install routine that decided on the record at start-up: a record left as
    // constructed still serves its null service, but nobody chose that.
    bool installed = false;
};

// The body of a built-in whose registration the core owns and whose work a later subsystem does:
// (result, self, other, argc, arguments). The null body leaves the result undefined.
using ServiceBuiltin = void (*)(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
inline void Services_NullBuiltin(RValue&, CInstance*, CInstance*, int, RValue*) { }

// Puts a subsystem's filled record in place as installed; every install routine ends with it.
template <typename Record>
void Services_Put(Record& slot, Record filled)
{
    filled.installed = true;
    slot = filled;
}
